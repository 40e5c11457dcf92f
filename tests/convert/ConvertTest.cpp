// horvande-convert, run in-process on streams in memory: both directions,
// the filter's line rules, the errors and the exit codes, a round trip over
// the whole range, and agreement with the window's own conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "ConvertTool.h"
#include "LocalTime.h"
#include "MemoryForm.h"
#include "MemoryStreams.h"
#include "Platform.h"
#include "ValueText.h"
#include "Zone.h"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result RunTool(std::vector<std::string_view> arguments, const std::string& input = "") {
  convert::testing::MemorySource in(input);
  convert::testing::MemorySink out;
  convert::testing::MemorySink err;
  const int status = convert::Run(arguments, in, out, err);
  return Result{status, out.text, err.text};
}

// TZ for the runs that follow; "" leaves it empty, which no test relies on.
void SetTz(const char* tz) { timerules::ActivePlatform().SetTzVariable(tz); }

TEST(Convert, ValuesPrintTheDateTimeFieldsText) {
  const struct {
    const char* tz;
    std::vector<std::string_view> values;
    const char* out;
  } kCases[] = {
      {"JST-9", {"1000000000"}, "Sun Sep 09 10:46:40 2001\n"},
      {"JST-9",
       {"abc", "9999999999", "-32400", "-32401", " 12ab", ""},
       "Thu Jan 01 09:00:00 1970\nTue Jan 19 12:14:07 2038\nThu Jan 01 00:00:00 1970\n"
       "(null)\nThu Jan 01 09:00:12 1970\nThu Jan 01 09:00:00 1970\n"},
      {"EST5EDT",
       {"544604400", "562143600"},
       "Sun Apr 05 03:00:00 1987\nSun Oct 25 02:00:00 1987\n"},
      {"ABC5", {"0"}, "(null)\n"},
  };
  for (const auto& c : kCases) {
    std::vector<std::string_view> arguments = {"--tz", c.tz};
    arguments.insert(arguments.end(), c.values.begin(), c.values.end());
    const Result result = RunTool(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out) << c.tz;
    EXPECT_EQ(result.err, "");
  }
}

TEST(Convert, FilterReadsEveryLineAsTheValueFieldWould) {
  const std::string kLong(3 << 20, ' ');  // longer than a read block
  const struct {
    std::string input;
    std::string out;
    const char* note;
  } kCases[] = {
      {"1000000000\n", "1000000000\tSun Sep 09 10:46:40 2001\n", "one line"},
      {"", "", "no input, no output"},
      {"5\r\n-32401\r\n", "5\tThu Jan 01 09:00:05 1970\n-32401\t(null)\n", "CRLF"},
      {"\n\n", "0\tThu Jan 01 09:00:00 1970\n0\tThu Jan 01 09:00:00 1970\n", "empty lines read 0"},
      {"12", "12\tThu Jan 01 09:00:12 1970\n", "a last line without a line feed"},
      {"7\n 0012ab\n99999999999",
       "7\tThu Jan 01 09:00:07 1970\n12\tThu Jan 01 09:00:12 1970\n"
       "2147483647\tTue Jan 19 12:14:07 2038\n",
       "normalised values"},
      {kLong + "42\n1\n", "42\tThu Jan 01 09:00:42 1970\n1\tThu Jan 01 09:00:01 1970\n",
       "3 MiB of blanks before a value"},
      {"43" + kLong + "x\n", "43\tThu Jan 01 09:00:43 1970\n", "3 MiB after one"},
  };
  for (const auto& c : kCases) {
    const Result result = RunTool({"--tz", "JST-9"}, c.input);
    EXPECT_EQ(result.status, 0) << c.note;
    EXPECT_EQ(result.out, c.out) << c.note;
  }
  // "-" is the filter too, between values.
  const Result mixed = RunTool({"--tz=JST-9", "1", "-", "2"}, "3\n");
  EXPECT_EQ(mixed.out,
            "Thu Jan 01 09:00:01 1970\n3\tThu Jan 01 09:00:03 1970\nThu Jan 01 09:00:02 1970\n");
}

// Many lines, spread over the range, over several read blocks: each output
// line is what the window shows in transcribe mode for the same line typed
// in.
TEST(Convert, FilterAgreesWithTheWindow) {
  for (const char* tz : {"JST-9", "EST5EDT"}) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::int64_t> anyValue(-2147483648LL, 2147483647LL);
    std::vector<std::string> lines;
    std::string input;
    for (int i = 0; i < 300000; ++i) {
      lines.push_back(std::to_string(anyValue(random)) + (i % 7 == 0 ? "\r" : ""));
      input += lines.back() + "\n";
    }
    const Result result = RunTool({"--tz", tz}, input);
    ASSERT_EQ(result.status, 0);
    // The window, started in the same zone.
    timerules::UseZoneSettings(*timerules::ZoneFromTzText(tz));
    window::testing::MemoryForm form;
    form.checked = true;
    std::size_t at = 0;
    for (const std::string& line : lines) {
      form.edit1 = line;
      form.Button1Click(nullptr);
      const std::string expected = form.edit3 + "\t" + form.edit2 + "\n";
      ASSERT_EQ(result.out.compare(at, expected.size(), expected), 0)
          << tz << " line '" << line << "': " << result.out.substr(at, expected.size());
      at += expected.size();
    }
    EXPECT_EQ(at, result.out.size());
  }
}

TEST(Convert, ToValueReadsBothFormsInTheZone) {
  const struct {
    const char* tz;
    const char* text;
    const char* value;
    const char* note;
  } kCases[] = {
      {"JST-9", "1970-01-01 00:00:00", "-32400", "the first reading"},
      {"JST-9", "2001-09-09 10:46:40", "1000000000", ""},
      {"JST-9", "2001-09-09T10:46:40", "1000000000", "T for the space"},
      {"JST-9", "Sun Sep 09 10:46:40 2001", "1000000000", "the field's own form"},
      {"JST-9", " \t Sun Sep 09 10:46:40 2001\t ", "1000000000", "blanks at the ends"},
      {"JST-9", "Sun Sep  9 10:46:40 2001", "1000000000", "the day padded as ctime pads it"},
      {"JST-9", "Sun Sep 9 10:46:40 2001 +0900", "1000000000", "and unpadded, as git writes it"},
      {"JST-9", "2001-09-09 10:46:40 +1500", nullptr, "no zone is 15 hours from UTC"},
      {"JST-9", "2001-09-09T10:46:40-2300", nullptr, "nor 23 but in the ISO form's +hh:mm"},
      {"JST-9", "2001-09-08T01:46:40-23:00", "999996400", "which --iso writes"},
      {"JST-9", "2001-09-09 10:46:40.4766874060", "1000000000.4766874060", "ten digits, kept"},
      {"JST-9", "Sun Sep 09 10:46:40 2001\r\n", nullptr, "a line end is no blank, as in --strict"},
      {"JST-9", "2001-09-09 10:46:40\v", nullptr, "nor is a vertical tab"},
      {"JST-9", "2038-01-19 12:14:07", "2147483647", "the last value"},
      {"JST-9", "2000-02-29 09:00:00", "951782400", "a leap day"},
      {"UTC0", "1901-12-13 20:45:52", nullptr, "before 1970"},
      {"ABC-15", "1970-01-01 00:00:00", "-54000", "far east"},
      {"EST5EDT", "1987-04-05 01:59:59", "544604399", "before the spring switch"},
      {"EST5EDT", "1987-04-05 02:30:00", "544602600", "the skipped hour reads as daylight time"},
      {"EST5EDT", "1987-04-05 03:00:00", "544604400", "after the switch"},
      {"EST5EDT", "1987-10-25 01:30:00", "562138200", "daylight time before the repeat"},
      {"EST5EDT", "1987-10-25 02:30:00", "562145400", "the repeated hour: standard pass"},
      {"EST5EDT", "1970-01-01 00:00:00", "18000", ""},
  };
  for (const auto& c : kCases) {
    const Result result = RunTool({"--tz", c.tz, "--to-value", c.text});
    if (c.value == nullptr) {
      EXPECT_EQ(result.status, 1) << c.note;
      EXPECT_EQ(result.out, "") << c.note;
    } else {
      EXPECT_EQ(result.status, 0) << c.note << ": " << result.err;
      EXPECT_EQ(result.out, std::string(c.value) + "\n") << c.note;
    }
  }
}

TEST(Convert, ToValueNamesEachBadInputAndAnswersTheOthers) {
  const char* kBad[] = {
      "2001-02-30 00:00:00",        // no 30 February
      "2001-09-09 24:00:00",        // no 24:00
      "2001-09-09 10:60:00",        // nor minute 60
      "2001-09-09 10:46:60",        // nor second 60
      "2001-02-29 00:00:00",        // 2001 is no leap year
      "2001-13-01 00:00:00",        // nor month 13
      "1969-12-31 23:59:59",        // before the first reading
      "2038-01-19 12:14:08",        // one past the last value in UTC+9
      "Mon Sep 09 10:46:40 2001",   // 9 September 2001 was a Sunday
      "2001-9-9 10:46:40",          // two digits each
      "Sun Sep 009 10:46:40 2001",  // a day of one or two digits
      "sun sep 09 10:46:40 2001",   // and capitalises
      "1000000000",
      "",
      "2001-09-1/ 10:46:40",       // '/' is just below '0'
      "Sun Feb 30 10:46:40 2001",  // no such date: its weekday is not asked
      "Mon Jan 01 00:00:00 1900",  // out of range: its weekday is not asked
      "2038-01-19T03:14:08Z",      // its own offset: out of the range in any zone
      "1901-12-13T20:45:51Z",      // and not "before 1970", which is a zone's bound
  };
  std::vector<std::string_view> arguments = {"--tz", "JST-9", "--to-value", "1970-01-01 09:00:00"};
  for (const char* text : kBad) arguments.push_back(text);
  arguments.push_back("Thu Jan 01 09:00:01 1970");
  const Result result = RunTool(arguments);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "0\n1\n");
  std::size_t lines = 0;
  for (const char* text : kBad) {
    const std::string named = std::string("horvande-convert: '") + text + "': ";
    EXPECT_NE(result.err.find(named), std::string::npos) << text << "\n" << result.err;
  }
  for (const char c : result.err) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, std::size(kBad));
  // Each for its first reason.
  for (const char* reason :
       {"'2001-09-1/ 10:46:40': not a date and time", "'Sun Feb 30 10:46:40 2001': no such date",
        "'Mon Jan 01 00:00:00 1900': before 1970-01-01 00:00:00",
        "'Mon Sep 09 10:46:40 2001': the date is a Sun, not a Mon",
        "'2038-01-19T03:14:08Z': outside the 32-bit range\n",
        "'1901-12-13T20:45:51Z': outside the 32-bit range\n",
        "'2038-01-19 12:14:08': outside the range of a 32-bit value in this zone"}) {
    EXPECT_NE(result.err.find(reason), std::string::npos) << reason << "\n" << result.err;
  }

  // From standard input: one answer a line, the bad ones on standard error.
  const Result filtered = RunTool({"--tz", "JST-9", "--to-value"},
                                  "1970-01-01 09:00:00\r\nnonsense\n2001-09-09T10:46:40");
  EXPECT_EQ(filtered.status, 1);
  EXPECT_EQ(filtered.out, "0\n\n1000000000\n");  // the refused line's place kept
  EXPECT_EQ(filtered.err,
            "horvande-convert: standard input, line 2: 'nonsense': not a date and time "
            "(YYYY-MM-DD hh:mm:ss, or Sun Sep 09 10:46:40 2001)\n");
}

TEST(Convert, OptionsAndExitCodes) {
  const struct {
    std::vector<std::string_view> arguments;
    int status;
    const char* outStart;  // nullptr: nothing on standard output
    const char* errStart;  // nullptr: nothing on standard error
  } kCases[] = {
      {{"--help"}, 0, "Usage: horvande-convert", nullptr},
      {{"1", "--help"}, 0, "Usage: horvande-convert", nullptr},
      {{"--version"}, 0, "horvande-convert " HORVANDE_VERSION "\n", nullptr},
      {{"--bogus"}, 2, nullptr, "horvande-convert: unknown option '--bogus'\nTry"},
      {{"--tz"}, 2, nullptr, "horvande-convert: option '--tz' needs a TEXT"},
      {{"--tz", "JST-9", "--", "--5"}, 0, "Thu Jan 01 09:00:00 1970\n", nullptr},
      {{"--tz", "JST-9", "-5"}, 0, "Thu Jan 01 08:59:55 1970\n", nullptr},
      {{"--tz", "JST-9", "--to-value", "x"}, 1, nullptr, "horvande-convert: 'x': "},
  };
  for (const auto& c : kCases) {
    const Result result = RunTool(c.arguments);
    const std::string what = std::string(c.arguments.front());
    EXPECT_EQ(result.status, c.status) << what;
    if (c.outStart == nullptr) {
      EXPECT_EQ(result.out, "") << what;
    } else {
      EXPECT_EQ(result.out.rfind(c.outStart, 0), 0u) << what << ": " << result.out;
    }
    if (c.errStart == nullptr) {
      EXPECT_EQ(result.err, "") << what;
    } else {
      EXPECT_EQ(result.err.rfind(c.errStart, 0), 0u) << what << ": " << result.err;
    }
  }
}

// Forward and back over a sample of the whole range: every value with a
// local time comes back as itself, but in the repeated autumn hour, whose
// two passes show the same text; that text reads as the standard pass.
TEST(Convert, RoundTripOverTheRange) {
  // ABC-100000 lies 100000 hours east of UTC: its local times run on to
  // 2049, past the last year of the clock rule's own range.
  for (const char* tz : {"JST-9", "EST5EDT", "CET-1CEST", "XYZ11ABC", "ABC-100000"}) {
    SCOPED_TRACE(tz);
    std::vector<std::int32_t> values = {INT32_MIN, -1, 0, 1, INT32_MAX, INT32_MAX - 3600};
    for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 999983) {
      values.push_back(static_cast<std::int32_t>(v));
    }
    // Every minute of the 1987 October switch night in New York.
    for (std::int32_t v = 562132800; v < 562154400; v += 60) values.push_back(v);

    // TZ as the window reads it: --tz refuses the far zone and the
    // four-letter daylight name.
    SetTz(tz);
    std::vector<std::string> texts;
    std::vector<std::string_view> arguments = {"--to-value"};
    std::vector<std::int32_t> expected;
    timerules::LoadZoneSettings();  // the window's, for the lines below
    for (const std::int32_t v : values) {
      const std::string text = valuetext::DateTimeFieldText(v);
      if (text == "(null)") continue;
      const auto time = timerules::ValueToLocalTime(v);
      const bool repeated = time->daylight == 1 && v <= INT32_MAX - 3600 &&
                            valuetext::DateTimeFieldText(v + 3600) == text;
      texts.push_back(text);
      expected.push_back(repeated ? v + 3600 : v);
    }
    if (std::string_view(tz) == "ABC-100000") {
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                              [](const std::string& text) { return text.ends_with(" 2049"); }));
    }
    for (const std::string& text : texts) arguments.push_back(text);
    const Result result = RunTool(arguments);
    SetTz("");
    ASSERT_EQ(result.status, 0) << result.err;
    std::string wanted;
    for (const std::int32_t v : expected) wanted += std::to_string(v) + "\n";
    EXPECT_EQ(result.out, wanted);
  }
}

}  // namespace
