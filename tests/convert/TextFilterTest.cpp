// Values and dates where they stand inside text: the rules of standing
// alone, fields, the answer's two forms, --strict's places, every other
// byte kept whatever the stream's structure and the blocks it arrives in,
// and the round trip, each against a reference that holds the whole text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "Converted.h"
#include "Converter.h"
#include "DateFormat.h"
#include "MemoryStreams.h"
#include "Output.h"
#include "Picker.h"
#include "Platform.h"
#include "ReadLoop.h"
#include "ReferenceJson.h"
#include "ReferencePick.h"
#include "Settings.h"
#include "UnitByDigits.h"
#include "ValueText.h"
#include "Zone.h"

namespace convert {
namespace {

using testing::MemorySink;
using testing::MemorySource;
using testing::ReferencePick;
using testing::ReferencePicked;
using testing::ReferencePlace;

const std::string kDate = "Sun Sep 09 10:46:40 2001";  // 1000000000 in JST-9
const std::string kNextDate = "Sun Sep 09 10:46:41 2001";

void UseZone(const char* tz) {
  timerules::ActivePlatform().SetTzVariable(tz);
  timerules::LoadZoneSettings();
}

FieldList Fields(std::string_view list) { return std::get<FieldList>(FieldList::Parse(list)); }

struct Picked {
  int error = 0;
  std::string out;
  std::vector<ReferencePlace> refused;
  std::vector<std::string> texts;  // what each refusal showed
};

Picked Pick(const std::string& text, Settings settings, std::vector<std::size_t> reads = {}) {
  settings.strict = true;
  settings.zone = timerules::CurrentZoneSettings();  // the reference's
  const testing::Converted converted = testing::Convert(text, settings, std::move(reads));
  Picked result{converted.error, converted.out, {}, converted.texts};
  for (const Place& place : converted.places) result.refused.push_back({place.line, place.field});
  return result;
}

// The settings, built as the options would build them: numbers in text,
// unless fields are picked.
struct Given {
  Given() { settings.mode = Mode::kInText; }
  Given& ToValue() {
    settings.toValue = true;
    return *this;
  }
  Given& Annotate() {
    settings.annotate = true;
    return *this;
  }
  Given& Digits(unsigned fewest, unsigned most) {
    settings.digits = {fewest, most};
    return *this;
  }
  Given& Unit(valuetext::Unit unit) {
    settings.unit = unit;
    settings.digits = DefaultDigits(unit);  // as the options give them
    return *this;
  }
  Given& UnitByDigits() {
    settings.unitByDigits = true;
    settings.digits = kDigitsByUnit;  // as --unit=auto gives them
    return *this;
  }
  Given& Iso() {
    settings.dateForm = valuetext::DateForm::kIso;
    return *this;
  }
  Given& Json(std::vector<std::string> keys = {}) {
    settings.mode = Mode::kJsonLines;
    settings.keys = std::move(keys);
    return *this;
  }
  Given& Format(std::string_view form) {
    settings.format = std::get<valuetext::DateFormat>(valuetext::ParseDateFormat(form));
    return *this;
  }
  Given& PickFields(std::string_view list, std::optional<char> delimiter = std::nullopt) {
    settings.mode = Mode::kFields;
    settings.fields = Fields(list);
    settings.delimiter = delimiter;
    return *this;
  }
  operator Settings() const { return settings; }  // NOLINT(google-explicit-constructor)
  Settings settings;
};

Settings InText() { return Given(); }
Settings DatesInText() { return Given().ToValue(); }
Settings FieldsOf(std::string_view list, std::optional<char> delimiter = std::nullopt) {
  return Given().PickFields(list, delimiter);
}

class TextFilterTest : public ::testing::Test {
 protected:
  void SetUp() override { UseZone("JST-9"); }

  // `text` through the filter at many block sizes and read sizes, against
  // the reference.
  static void ExpectAgreement(const std::string& text, const Settings& settings, const char* note) {
    SCOPED_TRACE(note);
    Settings strict = settings;
    strict.strict = true;
    const ReferencePicked expected = ReferencePick(text, strict);
    for (const std::size_t block : {1, 2, 3, 7, 13, 64, 100, 1000, 1 << 20}) {
      for (const std::vector<std::size_t>& reads :
           {std::vector<std::size_t>{}, std::vector<std::size_t>{1, 9, 2, 64, 5}}) {
        Settings blocked = settings;
        blocked.block = block;
        const Picked got = Pick(text, blocked, reads);
        ASSERT_EQ(got.error, 0);
        ASSERT_EQ(got.out, expected.out) << "block " << block << ", reads given " << !reads.empty();
        ASSERT_EQ(got.refused, expected.refused) << "block " << block;
      }
    }
  }
};

TEST_F(TextFilterTest, ANumberStandingAloneIsPickedAndNothingElse) {
  const struct {
    std::string in;
    std::string out;
  } kCases[] = {
      {"v2 1.5 0x1F ab123 web01 1000000000a _1000000000 1000000000_ x.1000000000",
       "v2 1.5 0x1F ab123 web01 1000000000a _1000000000 1000000000_ x.1000000000"},
      {"t=1000000000,", "t=" + kDate + ","},
      {"1000000000", kDate},
      {"1000000000,1000000001", kDate + "," + kNextDate},
      {"1000000000\r\n1000000001\r", kDate + "\r\n" + kNextDate + "\r"},
      // A sign counts only where no letter or digit stands before it.
      {"a-1000000000", "a-" + kDate},
      {"x+1000000000", "x+" + kDate},
      {"+1000000000", kDate},
      {"=-1000000000", "=-1000000000"},  // no local time in JST-9: left as it is
      {"--1000000000", "--1000000000"},
      {"- 1000000000", "- " + kDate},
      // 9 and 10 digits by default, leading zeros counted as written.
      {"12345678 123456789 1234567890 12345678901",
       "12345678 Fri Nov 30 06:33:09 1973 Sat Feb 14 08:31:30 2009 12345678901"},
      {"0000000001 00000000001", "Thu Jan 01 09:00:01 1970 00000000001"},
      // Never clamped inside text.
      {"9999999999 2147483648 2147483647 -2147483649",
       "9999999999 2147483648 Tue Jan 19 12:14:07 2038 -2147483649"},
      // Bytes beyond ASCII join nothing; other scripts' digits are no digits.
      {std::string("\0", 1) + "1000000000" + std::string("\0", 1),
       std::string("\0", 1) + kDate + std::string("\0", 1)},
      {"\xff"
       "1000000000\xfe",
       "\xff" + kDate + "\xfe"},
      {"時刻1000000000秒", "時刻" + kDate + "秒"},
      {"１０００００００００ ١٠٠٠٠٠٠٠٠٠", "１０００００００００ ١٠٠٠٠٠٠٠٠٠"},
      {"\xef\xbb\xbf"
       "1000000000\r\n",
       "\xef\xbb\xbf" + kDate + "\r\n"},
  };
  for (const auto& c : kCases) {
    const Picked got = Pick(c.in, InText());
    EXPECT_EQ(got.out, c.out) << c.in;
  }
}

// A point and 1 to 9 digits after a value's seconds, or the digits of a
// smaller unit: the date has them after its seconds, as many as written.
TEST_F(TextFilterTest, AFractionFollowsTheSecondsInEveryUnit) {
  using valuetext::Unit;
  const struct {
    Settings settings;
    std::string in;
    std::string out;
  } kCases[] = {
      {InText(), "ts=1000000000.123456 x", "ts=Sun Sep 09 10:46:40.123456 2001 x"},
      {InText(), "1000000000.5,1000000000.000000000",
       "Sun Sep 09 10:46:40.5 2001,Sun Sep 09 10:46:40.000000000 2001"},
      // What does not stand alone stays.
      {InText(),
       "1.2.3.4 v1000000000.5 1000000000.5.6 1000000000. 1000000000.5x 1000000000.5_ "
       "1.1000000000.5",
       "1.2.3.4 v1000000000.5 1000000000.5.6 1000000000. 1000000000.5x 1000000000.5_ "
       "1.1000000000.5"},
      // A fraction of any length is kept as written: GNU find writes ten
      // digits. Only one past the longest a reader holds is left.
      {InText(), "1675020196.4766874060 ./a 1000000000.123456789012345678901234567890",
       "Mon Jan 30 04:23:16.4766874060 2023 ./a "
       "Sun Sep 09 10:46:40.123456789012345678901234567890 2001"},
      {InText(), "1000000000." + std::string(valuetext::kLongestFraction, '1'),
       "Sun Sep 09 10:46:40." + std::string(valuetext::kLongestFraction, '1') + " 2001"},
      {InText(), "1000000000." + std::string(valuetext::kLongestFraction + 1, '1'),
       "1000000000." + std::string(valuetext::kLongestFraction + 1, '1')},
      // Before 1970 a fraction counts back: -1.25 is a quarter second
      // before -1, 08:59:59 in JST-9; past the ninth digit too.
      {Given().Digits(1, 10), "-1.25 -1.00 -0.5 +1.5 -1.0000000001 -1.0000000000 -1.00000000010",
       "Thu Jan 01 08:59:58.75 1970 Thu Jan 01 08:59:59.00 1970 Thu Jan 01 08:59:59.5 1970 "
       "Thu Jan 01 09:00:01.5 1970 Thu Jan 01 08:59:58.9999999999 1970 "
       "Thu Jan 01 08:59:59.0000000000 1970 Thu Jan 01 08:59:58.99999999990 1970"},
      {InText(), "2147483647.999999999 -0000032399.999999999 -2147483648.0000000001",
       "Tue Jan 19 12:14:07.999999999 2038 Thu Jan 01 00:00:00.000000001 1970 "
       "-2147483648.0000000001"},
      // Each unit picks its 12- to 13-, 15- to 16- and 18- to 19-digit
      // counts: milliseconds from March 1973 on, too.
      {Given().Unit(Unit::kMilliseconds),
       "1000000000123 -0000000001000 1000000000123.456 1000000000123.4567890 100000000012 "
       "10000000001234 99999999999",
       "Sun Sep 09 10:46:40.123 2001 Thu Jan 01 08:59:59.000 1970 Sun Sep 09 10:46:40.123456 2001 "
       "Sun Sep 09 10:46:40.1234567890 2001 Sat Mar 03 18:46:40.012 1973 10000000001234 "
       "99999999999"},
      {Given().Unit(Unit::kMicroseconds), "1000000000123456 1000000000123456.7891 100000000012345",
       "Sun Sep 09 10:46:40.123456 2001 Sun Sep 09 10:46:40.1234567891 2001 "
       "Sat Mar 03 18:46:40.012345 1973"},
      {Given().Unit(Unit::kNanoseconds),
       "1000000000123456789 1000000000123456789.1 100000000012345678",
       "Sun Sep 09 10:46:40.123456789 2001 Sun Sep 09 10:46:40.1234567891 2001 "
       "Sat Mar 03 18:46:40.012345678 1973"},
      {Given().Iso(), "1000000000 1000000000.5 -0000032401 1675020196.4766874060",
       "2001-09-09T10:46:40+09:00 2001-09-09T10:46:40.5+09:00 -0000032401 "
       "2023-01-30T04:23:16.4766874060+09:00"},
      {Given().Annotate(), "1000000000.5", "1000000000.5[Sun Sep 09 10:46:40.5 2001]"},
      {Given().PickFields("1-3", ','), "1000000000.5, -1000000000.5 ,1000000000.",
       "Sun Sep 09 10:46:40.5 2001, -1000000000.5 ,1000000000."},
      {Given().PickFields("1").Unit(Unit::kMilliseconds), "1000000000123.4 x",
       "Sun Sep 09 10:46:40.1234 2001 x"},
      {Given().ToValue().Unit(Unit::kMilliseconds),
       "Sun Sep 09 10:46:40 2001 2001-09-09T10:46:40.123456+09:00 1969-12-31T23:59:59.999Z",
       "1000000000000 1000000000123.456 -1"},
      {Given().ToValue().Unit(Unit::kNanoseconds), "2001-09-09 10:46:40.5", "1000000000500000000"},
      // And back: the digits past the ninth as they were, counted back
      // from 0 before 1970.
      {Given().ToValue(),
       "2023-01-30T04:23:16.4766874060+09:00 1969-12-31T23:59:59.4766874060Z "
       "1969-12-31T23:59:59.000000000100Z",
       "1675020196.4766874060 -0.5233125940 -0.999999999900"},
      {Given().ToValue().Unit(Unit::kMilliseconds), "2001-09-09 10:46:40.1234567890",
       "1000000000123.4567890"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Pick(c.in, c.settings).out, c.out) << c.in;
    // Every block boundary, inside the fraction too.
    ExpectAgreement(c.in, c.settings, c.in.c_str());
  }
}

TEST_F(TextFilterTest, UnderUnitAutoEachNumbersDigitsTellItsUnit) {
  Settings dateLines;
  dateLines.toValue = true;
  dateLines.unitByDigits = true;
  const struct {
    Settings settings;
    std::string in;
    std::string out;
  } kCases[] = {
      // 9 or 10 digits, 12 or 13, 15 or 16, 18 or 19; 11, 14 and 17 are no
      // unit's, nor 20.
      {Given().UnitByDigits(),
       "s=1000000000 ms=1000000000123 us=1000000000123456 ns=1000000000123456789 "
       "s9=999999999 ms12=100000000012 x=10000000001 y=10000000001234 z=10000000001234567 "
       "w=10000000001234567890",
       "s=" + kDate +
           " ms=Sun Sep 09 10:46:40.123 2001 us=Sun Sep 09 10:46:40.123456 2001 "
           "ns=Sun Sep 09 10:46:40.123456789 2001 s9=Sun Sep 09 10:46:39 2001 "
           "ms12=Sat Mar 03 18:46:40.012 1973 x=10000000001 y=10000000001234 z=10000000001234567 "
           "w=10000000001234567890"},
      // A fraction of its own follows the unit's; a sign is no digit.
      {Given().UnitByDigits(), "1000000000123.5 -1000000000123 +1000000000.25",
       "Sun Sep 09 10:46:40.1235 2001 -1000000000123 Sun Sep 09 10:46:40.25 2001"},
      {Given().UnitByDigits().Iso(), "1000000000123", "2001-09-09T10:46:40.123+09:00"},
      // Fields: a small number is seconds; digits that tell no unit stay.
      {Given().UnitByDigits().PickFields("1-4", ','), "1000000000123,86400,12345678901,1000000000",
       "Sun Sep 09 10:46:40.123 2001,Fri Jan 02 09:00:00 1970,12345678901," + kDate},
      // And back: 3, 6 or 9 fraction digits name the unit; any other count
      // stays a fraction of seconds.
      {Given().ToValue().UnitByDigits(),
       "2001-09-09 10:46:40 2001-09-09 10:46:40.123 2001-09-09 10:46:40.123456 "
       "2001-09-09 10:46:40.123456789 2001-09-09 10:46:40.5 2001-09-09 10:46:40.1234 "
       "2001-09-09 10:46:40.1234567890",
       "1000000000 1000000000123 1000000000123456 1000000000123456789 1000000000.5 "
       "1000000000.1234 1000000000.1234567890"},
      {Given().ToValue().UnitByDigits().PickFields("2", ','), "a,2001-09-09T01:46:40.000Z,b",
       "a,1000000000000,b"},
      {dateLines, "2001-09-09 10:46:40.123\n2001-09-09 10:46:40\n", "1000000000123\n1000000000\n"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Pick(c.in, c.settings).out, c.out) << c.in;
    if (c.settings.mode != Mode::kWholeLines) ExpectAgreement(c.in, c.settings, c.in.c_str());
  }
}

// Each unit's whole numbers come back as they were written, in a zone
// without daylight saving and in one with it.
TEST_F(TextFilterTest, UnitAutoGoesThereAndBack) {
  const std::string values =
      "1000000000 1000000000123 1000000000123456 1000000000123456789 100000000012 "
      "1675020196 1675020196476 1675020196476687 1675020196476687123 2147483647999";
  for (const char* zone : {"JST-9", "EST5EDT"}) {
    SCOPED_TRACE(zone);
    UseZone(zone);
    const Picked dates = Pick(values, Given().UnitByDigits());
    ASSERT_TRUE(dates.refused.empty()) << dates.out;
    ASSERT_NE(dates.out, values);
    EXPECT_EQ(Pick(dates.out, Given().ToValue().UnitByDigits()).out, values) << dates.out;
  }
}

TEST_F(TextFilterTest, AFormatWritesEachConversion) {
  const struct {
    Settings settings;
    std::string in;
    std::string out;
  } kCases[] = {
      {Given().Format("%a %A %b %B %C %d %D %e %F %H %I %j %k %l %m %M %p %R %S %t %T %u %w %y %Y "
                      "%z %:z %Z %% %s"),
       "1000000000",
       "Sun Sunday Sep September 20 09 09/09/01  9 2001-09-09 10 10 252 10 10 09 46 AM 10:46 40 "
       "\t 10:46:40 7 0 01 2001 +0900 +09:00 +09 % 1000000000"},
      // The afternoon, a one-digit day and hour, the last day of a leap year.
      {Given().Format("%e|%k|%l|%I|%p|%j|%u|%a"), "1009810799 949381200",
       "31|23|11|11|PM|365|1|Mon  1|14| 2|02|PM|032|2|Tue"},
      // The fraction goes where %N stands, else after the seconds, else
      // after the value; %3N gives at least three digits, and all of its own.
      {Given().Format("%T.%N"), "1000000000.5 1000000000", "10:46:40.500000000 10:46:40.000000000"},
      {Given().Format("%H:%M:%S.%3N"), "1000000000.123456 1000000000.5",
       "10:46:40.123456 10:46:40.500"},
      {Given().Format("%F %T"), "1000000000.25 1675020196.4766874060",
       "2001-09-09 10:46:40.25 2023-01-30 04:23:16.4766874060"},
      {Given().Format("%s"), "1000000000.25 -1.25", "1000000000.25 -1.25"},
      {Given().Format("%Y"), "1000000000.25", "2001"},
      // Daylight saving's offset, at the moment itself.
      {Given().Format("%F %T %z %Z"), "1000000000", "2001-09-09 10:46:40 +0900 +09"},
      {Given().Format("[%d/%b/%Y:%H:%M:%S %z]").Annotate(), "t=1000000000",
       "t=1000000000[[09/Sep/2001:10:46:40 +0900]]"},
      {Given().Format("%F").PickFields("2", ','), "a,1000000000,b", "a,2001-09-09,b"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Pick(c.in, c.settings).out, c.out) << c.in;
  }
  UseZone("EST5EDT");
  EXPECT_EQ(Pick("1000000000 1010000000", Given().Format("%F %T %z %Z")).out,
            "2001-09-08 21:46:40 -0400 -04 2002-01-02 14:33:20 -0500 -05");
}

TEST_F(TextFilterTest, AFormatReadsBackInTextFieldsAndLines) {
  Settings dateLines = Given().ToValue().Format("%d/%m/%Y %T");
  dateLines.mode = Mode::kWholeLines;
  const struct {
    Settings settings;
    std::string in;
    std::string out;
  } kCases[] = {
      {Given().ToValue().Format("[%d/%b/%Y:%H:%M:%S %z]"),
       "1.2.3.4 - - [09/Sep/2001:10:46:40 +0900] \"GET /\" [08/Sep/2001:20:46:40 -0400]",
       "1.2.3.4 - - 1000000000 \"GET /\" 999996400"},
      // A date that a word goes on from stays; so does one of no such day.
      {Given().ToValue().Format("%Y%m%d%H%M%S"),
       "20010909104640 x20010909104640 20010909104640a "
       "20010230104640",
       "1000000000 x20010909104640 20010909104640a 20010230104640"},
      {Given().ToValue().Format("%A, %d %B %Y %I:%M:%S.%N %p"),
       "on Sunday, 09 September 2001 10:46:40.5 AM and Sunday, 09 September 2001 12:00:00.000 PM",
       "on 1000000000.5 and 1000004400.000"},
      {Given().ToValue().Format("%Y %j %T"), "2001 252 10:46:40,2000 366 00:00:00",
       "1000000000,978188400"},
      // The weekday written is checked, as in the tool's own form.
      {Given().ToValue().Format("%a %F %T"), "Sun 2001-09-09 10:46:40 Mon 2001-09-09 10:46:40",
       "1000000000 Mon 2001-09-09 10:46:40"},
      {Given().ToValue().Format("%s.%N"), "t=1000000000.5 t=-1.25", "t=1000000000.5 t=-1.25"},
      {Given().ToValue().Format("%F %T").PickFields("2", ','), "a,2001-09-09 10:46:40.5,b",
       "a,1000000000.5,b"},
      {dateLines, "09/09/2001 10:46:40\n2001-09-09 10:46:40\n", "1000000000\n\n"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Pick(c.in, c.settings).out, c.out) << c.in;
    if (c.settings.mode != Mode::kWholeLines) {
      // Every block boundary: a date held back and completed.
      for (const std::size_t block : {1, 2, 5, 17}) {
        Settings blocked = c.settings;
        blocked.block = block;
        EXPECT_EQ(Pick(c.in, blocked).out, c.out) << c.in << ", block " << block;
      }
    }
  }
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

// Every form that names the moment gives the same bytes back, over the
// whole range, in a zone without daylight saving and in one with it (its
// repeated autumn hour read back by an offset, where the form has one).
TEST_F(TextFilterTest, AFormatThatNamesTheMomentGoesThereAndBack) {
  const char* const kForms[] = {
      "%Y-%m-%d %H:%M:%S",
      "%FT%T%:z",
      "%a %b %e %T %Y",
      "%A, %d %B %Y %I:%M:%S %p",
      "%s",
      "%C%y%m%d%H%M%S",
      "%d/%b/%Y:%H:%M:%S %z",
      "%Y %j %k:%M:%S",
      "%u %w %F %T %Z",
      "%l:%M:%S %p %D%C",
  };
  std::mt19937 random(20270104);
  // From a day after 1970, where every zone has its local time.
  std::uniform_int_distribution<std::int32_t> anyValue(86400, INT32_MAX);
  std::string values;
  for (int i = 0; i < 400; ++i) values += std::to_string(anyValue(random)) + "\n";
  values += "1000000000.123456\n2147483647\n0100000000\n";
  for (const char* zone : {"JST-9", "EST5EDT"}) {
    UseZone(zone);
    for (const char* form : kForms) {
      SCOPED_TRACE(std::string(zone) + " " + form);
      const bool offset = std::string_view(form).find_first_of("zZs") != std::string_view::npos;
      const Picked dates = Pick(values, Given().Format(form).Digits(1, 10));
      ASSERT_TRUE(dates.refused.empty()) << dates.out;
      const Picked back = Pick(dates.out, Given().ToValue().Format(form));
      const std::vector<std::string> was = SplitLines(values);
      const std::vector<std::string> got = SplitLines(back.out);
      ASSERT_EQ(got.size(), was.size());
      for (std::size_t i = 0; i < was.size(); ++i) {
        // 0100000000 comes back as the value it is.
        const std::string expected = was[i] == "0100000000" ? "100000000" : was[i];
        // Without an offset, the hour a clock repeats reads as one of its two.
        if (!offset && std::string_view(zone) == "EST5EDT" && got[i] != expected &&
            std::llabs(std::stoll(got[i]) - std::stoll(expected)) == 3600) {
          continue;
        }
        EXPECT_EQ(got[i], expected) << SplitLines(dates.out)[i];
      }
    }
  }
}

TEST_F(TextFilterTest, LinesOfJsonStayJson) {
  const std::string d = "\"" + kDate + "\"";
  const struct {
    Settings settings;
    std::string in;
    std::string out;
  } kCases[] = {
      // A Go logger's line: the time's number becomes a string, the
      // status stays a number.
      {Given().Json(),
       "{\"level\":\"info\",\"ts\":1675020196.476687,\"msg\":\"handled request\",\"status\":200}\n",
       "{\"level\":\"info\",\"ts\":\"Mon Jan 30 04:23:16.476687 2023\",\"msg\":\"handled "
       "request\",\"status\":200}\n"},
      // Nesting, arrays (whose elements are no members), a number in a
      // string, escaped quotes and digits inside other strings, blanks.
      {Given().Json(),
       "{ \"a\" : { \"t\" : 1000000000 , \"n\" : [1000000000, {\"t\":1000000000}] },"
       "\"s\":\"1000000000\",\"q\":\"say \\\"1000000000\\\"\",\"e\":\"\\u0031000000000\"}\r\n",
       "{ \"a\" : { \"t\" : " + d + " , \"n\" : [1000000000, {\"t\":" + d + "}] },\"s\":" + d +
           ",\"q\":\"say \\\"1000000000\\\"\",\"e\":\"\\u0031000000000\"}\r\n"},
      // What is no JSON text stays, whole: a bare value too, and an empty line.
      {Given().Json(),
       "t=1000000000\n{\"t\":1000000000,}\n\n[1000000000]\n1000000000\n{\"t\":1000000000} x\n",
       "t=1000000000\n{\"t\":1000000000,}\n\n[1000000000]\n1000000000\n{\"t\":1000000000} x\n"},
      // --key: its members alone, at any depth, whatever their digits.
      {Given().Json({"ts", "at"}), "{\"ts\":86400,\"id\":1000000000,\"x\":{\"at\":\"1000000000\"}}",
       "{\"ts\":\"Fri Jan 02 09:00:00 1970\",\"id\":1000000000,\"x\":{\"at\":" + d + "}}"},
      // --annotate: a member of its own after the number, or the date in
      // brackets inside the string.
      {Given().Json().Annotate(), "{\"t\":1000000000,\"s\":\"1000000000\"}",
       "{\"t\":1000000000,\"t_date\":" + d + ",\"s\":\"1000000000[" + kDate + "]\"}"},
      // A form of one's own is escaped as JSON asks: %t's tab, a quote.
      {Given().Json().Format("%F%t\"%T\""), "{\"t\":1000000000}",
       "{\"t\":\"2001-09-09\\u0009\\\"10:46:40\\\"\"}"},
      {Given().Json().Iso().UnitByDigits(), "{\"ms\":1000000000123,\"s\":1000000000}",
       "{\"ms\":\"2001-09-09T10:46:40.123+09:00\",\"s\":\"2001-09-09T10:46:40+09:00\"}"},
      // And back: a member's date string becomes its number.
      {Given().Json().ToValue(),
       "{\"ts\":\"2023-01-30 04:23:16.476687\",\"d\":" + d + ",\"x\":\"hello\",\"n\":5}",
       "{\"ts\":1675020196.476687,\"d\":1000000000,\"x\":\"hello\",\"n\":5}"},
      {Given().Json().ToValue().Annotate(), "{\"d\":" + d + "}",
       "{\"d\":" + d + ",\"d_value\":1000000000}"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Pick(c.in, c.settings).out, c.out) << c.in;
    // Every block boundary: a line held back whole, a CR LF parted.
    for (const std::size_t block : {1, 2, 3, 7, 64}) {
      Settings blocked = c.settings;
      blocked.block = block;
      EXPECT_EQ(Pick(c.in, blocked).out, c.out) << c.in << ", block " << block;
    }
  }
}

TEST_F(TextFilterTest, StrictNamesTheLinesOfJsonItLeaves) {
  const Picked picked =
      Pick("{\"t\":1000000000}\r\nnot json\r\n\r\n{\"ts\":1e9,\"t\":99999999999}\n",
           Given().Json({"ts", "t"}));
  EXPECT_EQ(picked.refused, (std::vector<ReferencePlace>{{2, 0}, {4, 0}, {4, 0}}));
  ASSERT_EQ(picked.texts.size(), 3U);
  EXPECT_EQ(picked.texts[0], "not json");
  EXPECT_EQ(picked.texts[1], "1e9");
  // A line longer than is held passes as it came, in every block size.
  const std::string longLine =
      "{\"t\":1000000000,\"x\":\"" + std::string(kMostJsonHeld, 'x') + "\"}";
  const std::string in = longLine + "\n{\"t\":1000000000}\n";
  const Picked passed = Pick(in, Given().Json());
  EXPECT_EQ(passed.out, longLine + "\n{\"t\":\"" + kDate + "\"}\n");
  EXPECT_EQ(passed.refused, (std::vector<ReferencePlace>{{1, 0}}));
}

TEST_F(TextFilterTest, TheDigitCountsCanBeSet) {
  const struct {
    DigitRange digits;
    std::string in;
    std::string out;
  } kCases[] = {
      {{1, 1}, "7 42 v7", "Thu Jan 01 09:00:07 1970 42 v7"},
      {{2, 3}, "7 42 420 4200", "7 Thu Jan 01 09:00:42 1970 Thu Jan 01 09:07:00 1970 4200"},
      {{9, 11}, "18797323216 01000000000", "18797323216 " + kDate},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Pick(c.in, Given().Digits(c.digits.fewest, c.digits.most)).out, c.out) << c.in;
  }
}

TEST_F(TextFilterTest, ADateStandingAloneBecomesItsValue) {
  const struct {
    std::string in;
    std::string out;
  } kCases[] = {
      {"at " + kDate + " ok", "at 1000000000 ok"},
      {"t=2001-09-09T10:46:40,2001-09-09 10:46:41", "t=1000000000,1000000001"},
      {kDate + "-5 " + kDate + "+x", "1000000000-5 1000000000+x"},
      // Part of a longer word: no date. A fraction of a second comes back
      // after the value's point; Z is UTC, in any zone.
      {"x2001-09-09 10:46:40 2001-09-09 10:46:40.5 2001-09-09T10:46:40Z",
       "x2001-09-09 10:46:40 1000000000.5 1000032400"},
      {"Sun Sep 09 10:46:40.123456 2001 2001-09-09T10:46:40.000000001Z",
       "1000000000.123456 1000032400.000000001"},
      {"2001-09-09 10:46:40.1234567890 2001-09-09 10:46:40.5Zulu",
       "1000000000.1234567890 2001-09-09 10:46:40.5Zulu"},
      // The day as ctime pads it and as git writes it.
      {"Sun Sep  9 10:46:40 2001|Sun Sep 9 10:46:40 2001 +0900|Mon Sep 10 10:46:40 2001",
       "1000000000|1000000000|1000086400"},
      // A number after a blank, or the next date's year after a hyphen, is
      // no offset: no zone is 15 hours from UTC, and an offset has no digit
      // or "-digit" after it.
      {kDate + " +1500 bytes", "1000000000 +1500 bytes"},
      {"range " + kDate + "-2001-09-09 10:46:45 end", "range 1000000000-1000000005 end"},
      {kDate + " +0959x " + kDate + " +0900:00 " + kDate + "-0900-1 " + kDate + "+09:60",
       "1000000000 +0959x 1000000000 +0900:00 1000000000-0900-1 1000000000+09:60"},
      // The ISO form's +hh:mm after a T runs to 23:59, as --iso writes it.
      {"2001-09-08T01:46:40-23:00 2001-09-08T01:46:40-2300 2001-09-08T01:46:40-15",
       "999996400 999881200-2300 999881200-15"},
      // A date with its own offset, right after it or after a blank (as
      // git writes dates): the moment it names, whatever the zone.
      {"2001-09-09T10:46:40+09:00 2001-09-09T10:46:40-0500 2001-09-09T01:46:40.5+00\n"
       "Date:   2001-09-09 10:46:40 +0900\nSun Sep 09 10:46:40.25 2001 -05:00.",
       "1000000000 1000050400 1000000000.5\nDate:   1000000000\n1000050400.25."},
      // 1970 is no bound for a moment with an offset: only the range is.
      {"1969-12-31T23:59:58.75Z 1901-12-13T20:45:52Z 2038-01-19T03:14:07.999Z",
       "-1.25 -2147483648 2147483647.999"},
      // A sign after a blank that is no offset: more digits, or none.
      {"2001-09-09 10:46:40 +09001 2001-09-09 10:46:40 + 0900 2001-09-09 10:46:40 -9",
       "1000000000 +09001 1000000000 + 0900 1000000000 -9"},
      {kDate + ".", kDate + "."},
      {"Sun Sun Sep 09 10:46:40 2001", "Sun 1000000000"},
  };
  for (const auto& c : kCases) {
    const Picked got = Pick(c.in, DatesInText());
    EXPECT_EQ(got.out, c.out) << c.in;
    EXPECT_EQ(got.refused.size(), 0U) << c.in;
  }
}

TEST_F(TextFilterTest, StrictNamesWhatHasNoAnswerWithItsPlace) {
  const struct {
    Settings settings;
    std::string in;
    std::vector<ReferencePlace> places;
    std::vector<std::string> texts;
  } kCases[] = {
      {InText(),
       "ok\r\nid=9999999999 x\n-2147483649",
       {{2, 0}, {3, 0}},
       {"9999999999", "-2147483649"}},
      {DatesInText(),
       "Mon Sep 09 10:46:40 2001\r2001-02-30 00:00:00\r\n1969-12-31 23:59:59 2040-01-01 00:00:00",
       {{1, 0}, {2, 0}, {3, 0}, {3, 0}},
       {"Mon Sep 09 10:46:40 2001", "2001-02-30 00:00:00", "1969-12-31 23:59:59",
        "2040-01-01 00:00:00"}},
      {FieldsOf("2,4", ','),
       "a,1000000000,b\nx,,y, 9999999999 \n\n",
       {{2, 2}, {2, 4}},
       {"", "9999999999"}},
      {FieldsOf("2"), "a 12ab\n  b  x", {{1, 2}, {2, 2}}, {"12ab", "x"}},
      // A moment past the range, and what has the tool's form but names no
      // weekday or month, or a date past the range with its day padded.
      {DatesInText(),
       "2038-01-19T03:14:08Z\nXyz Sep 09 10:46:40 2001 Sun Abc  9 10:46:40 2001 "
       "Tue Jan  9 10:46:40 2040",
       {{1, 0}, {2, 0}, {2, 0}, {2, 0}},
       {"2038-01-19T03:14:08Z", "Xyz Sep 09 10:46:40 2001", "Sun Abc  9 10:46:40 2001",
        "Tue Jan  9 10:46:40 2040"}},
      // A fraction's whole seconds follow the range and the zone.
      {InText(),
       "2147483648.0 -2147483648.5\n-2147483647.5 -0000032400.5 1000000000.5",
       {{1, 0}, {1, 0}, {2, 0}, {2, 0}},
       {"2147483648.0", "-2147483648.5", "-2147483647.5", "-0000032400.5"}},
      {Given().Unit(valuetext::Unit::kNanoseconds),
       "2147483648000000000 -2147483648000000001 2147483647999999999",
       {{1, 0}, {1, 0}},
       {"2147483648000000000", "-2147483648000000001"}},
      // Before the zone's first moment there is no local time: no date to
      // put in their place.
      {InText(),
       "hash=-1147962314 t=1000000000\n-123456789",
       {{1, 0}, {2, 0}},
       {"-1147962314", "-123456789"}},
      {FieldsOf("1,2"),
       "-1147962314 -0000032401",
       {{1, 1}, {1, 2}},
       {"-1147962314", "-0000032401"}},
      // A full-width digit touching a number is part of it: the number is
      // left whole, and named with it.
      {InText(),
       "時刻１000000000秒 id１234567890\n 1000000000.5１ ９1000000000９",
       {{1, 0}, {1, 0}, {2, 0}, {2, 0}},
       {"１000000000", "１234567890", "1000000000.5１", "９1000000000９"}},
  };
  for (const auto& c : kCases) {
    const Picked got = Pick(c.in, c.settings);
    EXPECT_EQ(got.refused, c.places) << c.in;
    EXPECT_EQ(got.texts, c.texts) << c.in;
  }
}

TEST_F(TextFilterTest, PickedFieldsAreAnsweredAndTheRestKept) {
  const struct {
    Settings settings;
    std::string in;
    std::string out;
  } kCases[] = {
      {FieldsOf("3", ','), "65890,bob,1000000000,upload\n", "65890,bob," + kDate + ",upload\n"},
      {FieldsOf("1,3", ','), " 1000000000 ,x, 5 \r\n",
       " " + kDate + " ,x, Thu Jan 01 09:00:05 1970 \r\n"},
      // Empty fields count; a field past the last is no field.
      {FieldsOf("3", ','), ",,1000000000\n", ",," + kDate + "\n"},
      {FieldsOf("5", ','), "1000000000,1\n", "1000000000,1\n"},
      // A tab as the delimiter, and a space: blanks in the field stay.
      {FieldsOf("2", '\t'), "a\t 1000000000\tb", "a\t " + kDate + "\tb"},
      {FieldsOf("2", ' '), "a  1000000000", "a  1000000000"},
      // Without a delimiter, runs of blanks part fields, as awk's do.
      {FieldsOf("1,3"), "  1000000000   x\t1000000001\n",
       "  " + kDate + "   x\t" + kNextDate + "\n"},
      {FieldsOf("2-"), "x 1 +2", "x Thu Jan 01 09:00:01 1970 Thu Jan 01 09:00:02 1970"},
      {FieldsOf("-1"), "1000000000 1000000001", kDate + " 1000000001"},
      // A field is a value whole or not at all, and is never clamped.
      {FieldsOf("1-3", ','), "9999999999,12ab,0x10", "9999999999,12ab,0x10"},
      {FieldsOf("1", ','), "0001000000000", kDate},
      // A spreadsheet's byte-order mark is no part of the first field.
      {FieldsOf("1", ','),
       "\xef\xbb\xbf"
       "1000000000,x\r\n",
       "\xef\xbb\xbf" + kDate + ",x\r\n"},
      {FieldsOf("1"),
       "\xef\xbb"
       "1000000000",
       "\xef\xbb"
       "1000000000"},
      // The other way, and the answer kept beside what was there.
      {Given().ToValue().PickFields("2", ','), "a, " + kDate + " ,b", "a, 1000000000 ,b"},
      {Given().Annotate().PickFields("1"), "1000000000 x", "1000000000[" + kDate + "] x"},
      {Given().ToValue().Annotate().PickFields("1", ','), kDate + ",x", kDate + "[1000000000],x"},
      {Given().Annotate(), "t=1000000000 -1", "t=1000000000[" + kDate + "] -1"},
      // A value with no local time is left as it is, annotated or not.
      {InText(), "h=-1147962314 -123456789", "h=-1147962314 -123456789"},
      {Given().Annotate(), "h=-1147962314", "h=-1147962314"},
      {FieldsOf("2", ','), "a,-123456789,b", "a,-123456789,b"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Pick(c.in, c.settings).out, c.out) << c.in;
  }
}

TEST_F(TextFilterTest, ALongPickedFieldIsLeftAsItIs) {
  // Leading zeros beyond what is held: no value is that long.
  const std::string zeros(5000, '0');
  const Picked got = Pick("x," + zeros + "1\n", FieldsOf("2", ','));
  EXPECT_EQ(got.out, "x," + zeros + "1\n");
  EXPECT_EQ(got.refused, (std::vector<ReferencePlace>{{1, 2}}));
  // Within it, the answer keeps what it picked, however long.
  const std::string some(200, '0');
  EXPECT_EQ(Pick(some + "1000000000", Given().Annotate().PickFields("1")).out,
            some + "1000000000[" + kDate + "]");
}

TEST_F(TextFilterTest, EveryOtherByteIsKeptWhateverTheStructure) {
  const std::string longLine = std::string(3000, 'x') + " 1000000000 " + std::string(3000, '7');
  const std::string kTexts[] = {
      "",
      "1000000000",
      "t=1000000000 port=42660\nid=18797323216 1000000001\r\n\r\n-1000000000\r",
      std::string("\xef\xbb\xbf") + "1000000000,a\r\n\xef\xbb\xbf" + "5",
      std::string("1000000000\0002000000000\0", 22) + "\xff\xfe" + "1234567890\xc3",
      longLine + "\n" + longLine,
      "x,,1000000000,\n,\n\n 5 ,\t 1000000000\t,abc\r1000000000",
      std::string("\xef\xbb\xbf") + "1000000000,5\r\n\xef\xbb\xbf" + "1000000000",
      "\xef\xbb\xbf",
      "\xef\xbb",
      kDate + "\n2001-09-09T10:46:40+09:00 2001-09-09 10:46:40-\n" + kDate + kDate,
      "a-1000000000 +1000000000 b+-1000000000 _-1000000000 --1000000000 -",
      "12345678901234567890123 1234567890 -",
      // Offsets from UTC after a date, cut by the reads anywhere.
      "Date:   2001-09-09 10:46:40 +0900\n" + kDate + " -05:00 2001-09-09T10:46:40+0 " + kDate +
          " +09001 " + kDate + " +",
      // Past 128 bytes the digits are found a block at a time: values there
      // use every digit.
      "1999999999 " + std::string(200, 'x') + " 1234567890 " + std::string(130, 'y') +
          "\n-1098765432 " + std::string(140, 'z') + " 2147483647",
  };
  const Settings kSettings[] = {
      InText(),
      DatesInText(),
      Given().Annotate(),
      Given().Digits(1, 20),
      FieldsOf("1,3-", ','),
      FieldsOf("2"),
      Given().ToValue().PickFields("1-", ','),
      Given().ToValue().Annotate(),
  };
  for (const Settings& settings : kSettings) {
    for (const std::string& text : kTexts)
      ExpectAgreement(text, settings, text.substr(0, 40).c_str());
  }
}

// Lines of random bytes drawn from what matters to the rules: digits,
// signs, letters, '_', '.', blanks, commas, line ends, NUL and bytes beyond
// ASCII, with values and dates put in.
std::string RandomText(std::mt19937& random, std::size_t pieces) {
  static const std::string kPieces[] = {"1000000000",
                                        "-2147483648",
                                        "2147483647",
                                        "9999999999",
                                        "123456789",
                                        "0000000001",
                                        "7",
                                        "42",
                                        "-",
                                        "+",
                                        "a",
                                        "Z",
                                        "_",
                                        ".",
                                        " ",
                                        "\t",
                                        ",",
                                        "\n",
                                        "\r\n",
                                        "\r",
                                        std::string(1, '\0'),
                                        "\xff",
                                        "時",
                                        "\xef\xbc\x91",  // a full-width 1
                                        kDate,
                                        "2001-09-09 10:46:40",
                                        "2001-09-09T10:46:40",
                                        "Mon Sep 09 10:46:40 2001",
                                        "1969-12-31 23:59:59",
                                        "+09:00",
                                        ":",
                                        ".5",
                                        ".123456789",
                                        ".0000000001",
                                        "1000000000.25",
                                        "1000000000123",
                                        "Z ",
                                        " +0900",
                                        "\xef\xbb\xbf"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::string text;
  for (std::size_t i = 0; i < pieces; ++i) text += kPieces[pick(random)];
  return text;
}

TEST_F(TextFilterTest, RandomTextAgreesWithTheReference) {
  std::mt19937 random(20261216);
  const Settings kSettings[] = {
      InText(),
      DatesInText(),
      Given().Annotate().Digits(1, 11),
      FieldsOf("2,4-5", ','),
      FieldsOf("1-2"),
      Given().ToValue().PickFields("2", ','),
      Given().Unit(valuetext::Unit::kMilliseconds).Iso(),
      Given().Unit(valuetext::Unit::kMicroseconds).Annotate(),
      Given().ToValue().Unit(valuetext::Unit::kMilliseconds),
      Given().PickFields("1-3").Unit(valuetext::Unit::kMilliseconds).Iso(),
      Given().UnitByDigits().Annotate(),
      Given().ToValue().UnitByDigits(),
      Given().PickFields("1-2", ',').UnitByDigits(),
  };
  std::uniform_int_distribution<std::size_t> blocks(1, 80);
  for (int round = 0; round < 300; ++round) {
    const std::string text = RandomText(random, 1 + round % 40);
    for (Settings settings : kSettings) {
      settings.strict = true;
      settings.block = blocks(random);
      const ReferencePicked expected = ReferencePick(text, settings);
      const Picked got = Pick(text, settings, {blocks(random), blocks(random)});
      ASSERT_EQ(got.out, expected.out) << ::testing::PrintToString(text);
      ASSERT_EQ(got.refused, expected.refused) << ::testing::PrintToString(text);
    }
  }
}

// A random JSON value: objects and arrays to a few levels, members named
// as --key names them or not (an escape in a name too), numbers of every
// shape, strings with numbers, dates and escapes in them; blanks between.
std::string RandomJsonValue(std::mt19937& random, int depth) {
  static const std::string kScalars[] = {"1000000000",
                                         "-1000000000.25",
                                         "1000000000123",
                                         "1000000000123456789",
                                         "1e9",
                                         "1.5E+3",
                                         "0",
                                         "-0.5",
                                         "200",
                                         "9999999999",
                                         "-2147483649",
                                         "true",
                                         "null",
                                         "\"1000000000\"",
                                         "\" 1000000000.5 \"",
                                         "\"x \\\" 1000000000\"",
                                         "\"+1000000000\"",
                                         "\"1000000000\\u0030\"",
                                         "\"\"",
                                         "\"時\"",
                                         "\"" + kDate + "\"",
                                         "\"2001-09-09T10:46:40.5+09:00\"",
                                         "\"2001/09/09 10:46:40 +0900\"",
                                         "\"2001/09/09 10:46:40.123 +0900\"",
                                         "\"2001-09-09 10:46:40\"",
                                         "\"2001-09-09 10:46:40.123456\"",
                                         "\"1969-12-31 23:59:59\"",
                                         "\"2001-02-30 00:00:00\""};
  static const std::string kNames[] = {"ts", "ts", "at", "at", "t\\\"s", "n", ""};
  static const std::string kBlanks[] = {"", "", " ", "\t"};
  std::uniform_int_distribution<int> kind(0, 5);
  const auto blank = [&] { return kBlanks[random() % std::size(kBlanks)]; };
  const int chosen = depth > 2 ? 5 : kind(random);
  if (chosen >= 2) return kScalars[random() % std::size(kScalars)];
  const bool object = chosen == 0;
  std::string value = object ? "{" : "[";
  const int count = static_cast<int>(random() % 4);
  for (int i = 0; i < count; ++i) {
    if (i > 0) value += ",";
    value += blank();
    if (object)
      value += "\"" + kNames[random() % std::size(kNames)] + "\"" + blank() + ":" + blank();
    value += RandomJsonValue(random, depth + 1) + blank();
  }
  return value + (object ? "}" : "]");
}

// Lines of JSON, some broken by a byte put in or taken out, between line
// ends of every kind, a byte-order mark at the start now and then.
std::string RandomJson(std::mt19937& random, std::size_t lines) {
  static const std::string kEnds[] = {"\n", "\r\n", "\r", "\n\n"};
  static const std::string kBreaks[] = {"{",   "}", "\"", ",", ":", "\\", std::string(1, '\0'),
                                        "\xff"};
  std::string text = random() % 8 == 0 ? "\xef\xbb\xbf" : "";
  for (std::size_t i = 0; i < lines; ++i) {
    std::string line = RandomJsonValue(random, 0);
    if (random() % 6 == 0 && !line.empty()) {
      const std::size_t at = random() % line.size();
      if (random() % 2 == 0) {
        line.erase(at, 1);
      } else {
        line.insert(at, kBreaks[random() % std::size(kBreaks)]);
      }
    }
    text += line + kEnds[random() % std::size(kEnds)];
  }
  return text;
}

// Settings, and the text of their form of one's own where they have one.
struct WithForm {
  Settings settings;
  std::string form;
};

WithForm InForm(Given given, const std::string& form) { return {given.Format(form), form}; }

TEST_F(TextFilterTest, RandomJsonAndFormsAgreeWithTheReference) {
  std::mt19937 random(20270104);
  const std::string kEveryConversion =
      "%a %A %b %B %C %d %D %e %F %H %I %j %k %l %m %M %p %R %S %t %T %u %w %y %Y %z %Z %:z %s %%";
  const WithForm kSettings[] = {
      {Given().Json(), ""},
      {Given().Json({"ts"}), ""},
      {Given().Json({"ts", "at"}).Annotate(), ""},
      {Given().Json().Annotate().Iso(), ""},
      {Given().Json().UnitByDigits(), ""},
      {Given().Json({"ts"}).Unit(valuetext::Unit::kMilliseconds), ""},
      {Given().Json().ToValue(), ""},
      {Given().Json({"ts"}).ToValue().Annotate(), ""},
      {Given().Json({"at"}).ToValue().UnitByDigits(), ""},
      InForm(Given().Json({"ts"}), "%Y/%m/%d %H:%M:%S %z \"%s\"\\"),
      InForm(Given().Json().Annotate(), "%FT%T.%3N%:z"),
      InForm(Given(), kEveryConversion),
      InForm(Given().Annotate(), "%s.%N"),
      InForm(Given().PickFields("1-2", ','), "%e %b %Y %l:%M:%S %p"),
      InForm(Given().UnitByDigits(), "%H:%M:%S.%6N"),
  };
  std::uniform_int_distribution<std::size_t> blocks(1, 80);
  // How many of each's texts came out changed: random JSON must often be
  // JSON, with times in it, or the comparison shows little.
  std::vector<int> changed(std::size(kSettings));
  for (int round = 0; round < 300; ++round) {
    for (std::size_t k = 0; k < std::size(kSettings); ++k) {
      const auto& [given, form] = kSettings[k];
      Settings settings = given;
      const std::string text = settings.mode == Mode::kJsonLines
                                   ? RandomJson(random, 1 + round % 12)
                                   : RandomText(random, 1 + round % 40);
      settings.strict = true;
      settings.block = blocks(random);
      const ReferencePicked expected = settings.mode == Mode::kJsonLines
                                           ? testing::ReferenceJsonLines(text, settings, form)
                                           : ReferencePick(text, settings, form);
      const Picked got = Pick(text, settings, {blocks(random), blocks(random)});
      ASSERT_EQ(got.out, expected.out) << form << "\n" << ::testing::PrintToString(text);
      ASSERT_EQ(got.refused, expected.refused) << form << "\n" << ::testing::PrintToString(text);
      if (got.out != text) ++changed[k];
    }
  }
  for (std::size_t k = 0; k < std::size(kSettings); ++k) EXPECT_GT(changed[k], 10) << k;
}

// A line of the benchmark's log, as bench/make_log.pl writes them.
std::string LogLine(std::mt19937& random, const std::string& value) {
  std::uniform_int_distribution<int> small(0, 99999);
  return "2026 host=web" + std::to_string(small(random) % 100) +
         " pid=" + std::to_string(small(random)) + " t=" + value +
         " port=" + std::to_string(small(random) % 65536) + " id=1" +
         std::to_string(1000000000 + small(random)) + " msg=\"user " +
         std::to_string(small(random) % 1000) + " login\"";
}

// Whether `value`'s date reads back as another value: one in the hour a
// clock repeats. (One with no local time is left as it is, so it comes back.)
bool HasNoWayBack(std::int32_t value) {
  const std::string date = valuetext::DateTimeFieldText(value);
  for (const std::int64_t other : {std::int64_t{value} - 3600, std::int64_t{value} + 3600}) {
    if (other >= INT32_MIN && other <= INT32_MAX &&
        valuetext::DateTimeFieldText(static_cast<std::int32_t>(other)) == date) {
      return true;
    }
  }
  return false;
}

// A log of each kind there is: whole seconds, seconds with six fraction
// digits, and each smaller unit, written as dates of either form and read
// back. An ISO date carries its offset, so the hour a clock repeats comes
// back too.
TEST_F(TextFilterTest, ALineConvertedAndBackIsTheLineItWas) {
  using valuetext::Unit;
  const struct {
    const char* kind;
    Settings settings;
    unsigned fractionDigits;  // written after a point, in seconds only
  } kKinds[] = {
      {"seconds", InText(), 0},
      {"seconds.micro", InText(), 6},
      {"milliseconds", Given().Unit(Unit::kMilliseconds), 0},
      {"microseconds", Given().Unit(Unit::kMicroseconds), 0},
      {"nanoseconds", Given().Unit(Unit::kNanoseconds), 0},
      {"seconds.nano ISO", Given().Iso(), 9},
      {"milliseconds ISO", Given().Unit(Unit::kMilliseconds).Iso(), 0},
  };
  for (const char* tz : {"JST-9", "EST5EDT"}) {
    for (const auto& kind : kKinds) {
      SCOPED_TRACE(std::string(tz) + " " + kind.kind);
      UseZone(tz);
      const bool iso = kind.settings.dateForm == valuetext::DateForm::kIso;
      const unsigned unitDigits = static_cast<unsigned>(kind.settings.unit);
      std::mt19937 random(1000000000);
      std::uniform_int_distribution<std::int32_t> values(unitDigits == 0 ? 100000000 : 1000000000,
                                                         INT32_MAX);
      std::uniform_int_distribution<std::uint32_t> parts(0, 999999999);
      std::string text;
      std::size_t exceptions = 0;
      for (int line = 0; line < 5000; ++line) {
        const std::int32_t value = values(random);
        if (!iso && HasNoWayBack(value)) {
          ++exceptions;
          continue;
        }
        // The digits after the whole second, of the unit or after a point.
        const unsigned after = unitDigits + kind.fractionDigits;
        const std::string rest = std::to_string(1000000000 + parts(random)).substr(1, after);
        const std::string number = std::to_string(value) + (kind.fractionDigits ? "." : "") + rest;
        text += LogLine(random, number) + (line % 3 == 0 ? "\r\n" : "\n");
        // Random text with the value in it, as the rules let it stand alone.
        text.append("x=").append(number).append(",時 a-").append(number).append("+");
        text.append(number).append("-a\n");
      }
      if (std::string(tz) == "EST5EDT" && !iso) {
        EXPECT_GT(exceptions, 0U);
      }
      const Picked forward = Pick(text, kind.settings);
      ASSERT_NE(forward.out, text);
      ASSERT_TRUE(forward.refused.empty());
      Settings back = kind.settings;
      back.toValue = true;
      const Picked backward = Pick(forward.out, back);
      EXPECT_TRUE(backward.out == text)
          << "the first difference is at byte "
          << std::mismatch(text.begin(), text.end(), backward.out.begin(), backward.out.end())
                     .first -
                 text.begin();
    }
  }
}

TEST_F(TextFilterTest, ASignAtTheEndOfAReadSignsTheDigitsOfTheNext) {
  // As a pipe may hand on "t=-" and then the rest.
  for (const std::string text : {"t=-1000000000 x", "t=+1000000000 x", "a-1000000000 x"}) {
    const Picked got = Pick(text, InText(), {3, 64});
    EXPECT_EQ(got.out, ReferencePick(text, InText()).out) << text;
  }
}

TEST_F(TextFilterTest, AnArgumentIsOneLineOfText) {
  MemorySink sink;
  Output out(sink);
  std::vector<ReferencePlace> refused;
  const auto told = [&](Place place, std::string_view, const Refusal&) {
    refused.push_back({place.line, place.field});
  };
  Settings strict = InText();
  strict.strict = true;
  strict.zone = timerules::CurrentZoneSettings();
  Converter inText(strict, out, told);
  inText.Argument("t=1000000000 9999999999");
  inText.Argument("t=1000000001");
  Settings field = FieldsOf("2", ',');
  field.zone = strict.zone;
  field.argumentEnd = "\r\n";
  Converter fields(field, out, told);
  fields.Argument("a,1000000000");
  out.Flush();
  EXPECT_EQ(sink.text, "t=" + kDate + " 9999999999\nt=" + kNextDate + "\na," + kDate + "\r\n");
  EXPECT_EQ(refused, (std::vector<ReferencePlace>{{0, 0}}));
}

TEST_F(TextFilterTest, WhatIsConvertedIsHandedOnAtEveryShortRead) {
  // Reads of 12 bytes from a block of 64: each is short, as a pipe's are.
  MemorySource in("t=1000000000\nt=1000000001\n", {13});
  struct Watch final : Sink {
    int Write(std::string_view bytes) override {
      writes.emplace_back(bytes);
      return 0;
    }
    std::vector<std::string> writes;
  } sink;
  Output out(sink);
  Settings small = InText();
  small.block = 64;
  small.zone = timerules::CurrentZoneSettings();
  Converter converter(small, out, [](Place, std::string_view, const Refusal&) {});
  ASSERT_EQ(ReadInto(in, converter, out), 0);
  ASSERT_GE(sink.writes.size(), 2U);
  EXPECT_EQ(sink.writes[0], "t=" + kDate + "\n");
}

TEST_F(TextFilterTest, AFailedReadOrWriteStopsIt) {
  MemorySource in("1000000000\n", {4});
  in.FailAfter(1, EIO);
  EXPECT_EQ(testing::Convert(in, InText()).error, EIO);

  const std::string many(1 << 20, '1');
  MemorySource big(many + "\n" + many);
  MemorySink full(1000, ENOSPC);
  Output failing(full, 100);
  Settings blocks = InText();
  blocks.block = 4096;
  Converter converter(blocks, failing, [](Place, std::string_view, const Refusal&) {});
  EXPECT_EQ(ReadInto(big, converter, failing), 0);
  EXPECT_TRUE(failing.Failed());
  EXPECT_LT(big.ReadsMade(), 5U);  // it stopped at once
}

}  // namespace
}  // namespace convert
