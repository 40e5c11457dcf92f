/*
 * Checks the conversions between 32-bit values and text in both directions: lenient reading that
 * clamps, strict reading that accepts just the written form, writing, the date-time field and
 * trimming. Fixed tables hold the edge cases, while random inputs are compared with the standard
 * library or sent through a round trip. Piecewise reading is held to the result of reading the
 * whole text at once. The date-time test is the one that needs a platform and a loaded zone before
 * its checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "FakePlatform.h"
#include "ValueText.h"
#include "Zone.h"

namespace valuetext {
namespace {

TEST(ReadValue, FixedReadingRules) {
  const struct {
    // Two rows split their literal after a hex escape, because an escape takes in every hex digit
    // that follows: "\x017" would be the single character 0x17, not 0x01 and a 7.
    const char* text;
    std::int32_t expected;
    const char* note;
  } kCases[] = {
      {"", 0, "empty field"},
      {"abc", 0, "no digits"},
      {"-", 0, "sign alone"},
      {"+", 0, "plus alone"},
      {"0x10", 0, "no hexadecimal"},
      {"12ab", 12, "stops at the first non-digit"},
      {" 12ab", 12, "leading blank"},
      {"\t\n\v\f\r 7", 7, "every C white-space character"},
      {"\x01"
       "7",
       0, "control characters are not white space"},
      {"+42", 42, "plus sign"},
      {"-42", -42, "minus sign"},
      {"- 42", 0, "no blank after the sign"},
      {"0012", 12, "leading zeros"},
      {"1 000", 1, "no digit grouping"},
      {"2147483647", INT32_MAX, "largest value"},
      {"2147483648", INT32_MAX, "one past: clamped"},
      {"9999999999", INT32_MAX, "ten nines"},
      {"4294967296", INT32_MAX, "2^32"},
      {"99999999999999999999999999", INT32_MAX, "far beyond any integer"},
      {"-2147483648", INT32_MIN, "smallest value"},
      {"-2147483649", INT32_MIN, "one below: clamped"},
      {"-00000000000000000000002147483648", INT32_MIN, "many leading zeros"},
      {"\xef\xbc\x91\xef\xbc\x92", 0, "full-width digits are not digits"},
      {"12345678", 12345678, "eight digits read at once"},
      {"1234567:9", 1234567, "':' follows '9' in ASCII"},
      {"1234567/9", 1234567, "'/' precedes '0'"},
      {"12345678\x80\x80", 12345678, "bytes above 127 after eight digits"},
      {"-0000000000000000021474836470", INT32_MIN, "eight at a time, then past the bound"},
      {"214748364712345678", INT32_MAX, "past the bound within a group of eight"},
      {"\xe3\x80\x80"
       "5",
       0, "ideographic space is not white space"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(ReadValue(c.text), c.expected) << '"' << c.text << '"';
  }
}

// strtoll with base 10, clamped to 32 bits, is the rule; compare on random
// texts built from the characters that matter.
TEST(ReadValue, AgreesWithStrtollOnRandomTexts) {
  // Nine appears four times among the 22 characters, which makes large numbers more frequent.
  // There is no NUL, which would end the text early for strtoll.
  const std::string alphabet = "0123456789999 \t\n+-xa\x01\xef";
  // The fixed seed repeats the same draws, so a failing text comes up again on the next run.
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> length(0, 24);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int i = 0; i < 200000; ++i) {
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[pick(random)];
    errno = 0;
    const long long wide = std::strtoll(text.c_str(), nullptr, 10);
    // Clamped while still 64 bits wide: a bare cast would turn 4294967296 into 0. For longer
    // numbers strtoll has already stopped at its own limit, which clamps to the same bound.
    const auto expected =
        static_cast<std::int32_t>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
    ASSERT_EQ(ReadValue(text), expected) << '"' << text << '"';
  }
}

// Fed in pieces, split anywhere, the reading is the same as in one piece:
// a line of a stream may arrive in parts.
TEST(ValueReader, PiecesReadAsTheWhole) {
  const std::string kTexts[] = {"",  "  -2147483649x", "\t+0012ab", "99999999999999999999",
                                "-", " 1000000000\r",  "12 34",     "--5"};
  for (const std::string& text : kTexts) {
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      // cut2 starts at cut, so the middle piece may be empty, as may the first and the last.
      for (std::size_t cut2 = cut; cut2 <= text.size(); ++cut2) {
        ValueReader reader;
        const std::string_view whole(text);
        // A false from Feed means the value is settled, and the rest is then held back. With "12
        // 34" cut around the blank, the blank must end the number; skipped like a leading one, it
        // would let 34 follow and give 1234.
        if (reader.Feed(whole.substr(0, cut)) && reader.Feed(whole.substr(cut, cut2 - cut))) {
          reader.Feed(whole.substr(cut2));
        }
        ASSERT_EQ(reader.Value(), ReadValue(text))
            << '"' << text << "\" cut at " << cut << ", " << cut2;
      }
    }
  }
  // Long numbers in pieces too short for eight digits at once: the cap
  // must hold across pieces, or 19 nines wrap round to a negative value.
  for (const std::string& text :
       {std::string(19, '9'), std::string(40, '9'), "-" + std::string(25, '9'),
        std::string("00000000000000000002147483647")}) {
    for (std::size_t piece = 1; piece < 8; ++piece) {
      ValueReader reader;
      // substr shortens the last piece by itself: 19 nines in sevens arrive as 7, 7 and 5.
      for (std::size_t at = 0; at < text.size(); at += piece) reader.Feed(text.substr(at, piece));
      EXPECT_EQ(reader.Value(), ReadValue(text)) << text << " in pieces of " << piece;
    }
  }

  // Blanks of any length before the value, a piece at a time.
  ValueReader reader;
  for (int i = 0; i < 100000; ++i) ASSERT_TRUE(reader.Feed(" \t"));
  EXPECT_TRUE(reader.Feed("-4"));
  // The 4 and the 2 arrive in different pieces, so the sign and the digits so far have to be kept
  // between calls; the x then ends the value.
  EXPECT_FALSE(reader.Feed("2x"));
  EXPECT_EQ(reader.Value(), -42);
}

// The date-time field's text, the same as its line for a stream.
TEST(DateTimeFieldText, LocalTimeOrNull) {
  timerules::FakePlatform platform;
  platform.tz = "JST-9";
  const timerules::PlatformInUse inUse(platform);
  timerules::LoadZoneSettings();
  // The lower limit lies on local time, not on the value: with nine hours added, -32400 becomes
  // second 0 of 1970 and -32401 becomes -1, which has no text.
  const struct {
    std::int32_t value;
    const char* text;
  } kCases[] = {
      {1000000000, "Sun Sep 09 10:46:40 2001"},
      {-32400, "Thu Jan 01 00:00:00 1970"},
      {-32401, "(null)"},
      {INT32_MAX, "Tue Jan 19 12:14:07 2038"},
      {INT32_MIN, "(null)"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DateTimeFieldText(c.value), c.text);
    std::array<char, kLineCapacity> line{};
    EXPECT_EQ(std::string(line.data(), WriteDateTimeFieldLine(c.value, line)),
              std::string(c.text) + "\n");
  }
}

// The "%d" text for the values where digits carry over, and for a spread.
TEST(WriteValue, AgreesWithToString) {
  std::vector<std::int32_t> values = {INT32_MIN, INT32_MIN + 1, INT32_MAX, 0};
  // power is 64 bits wide because the last step makes it 10000000000, past 32 bits, before the
  // loop ends. At 1000 the values are 999, 1000, 1001 and their negatives.
  for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
    for (const std::int64_t v : {power - 1, power, power + 1, -power + 1, -power, -power - 1}) {
      values.push_back(static_cast<std::int32_t>(v));
    }
  }
  std::mt19937 random(20261215);
  // random() gives 0 to 2^32 - 1; the cast turns the upper half negative, so 4294967295 becomes -1
  // and both signs are drawn.
  for (int i = 0; i < 100000; ++i) values.push_back(static_cast<std::int32_t>(random()));
  for (const std::int32_t v : values) ASSERT_EQ(WriteValue(v), std::to_string(v));
}

TEST(WriteValue, PercentDForm) {
  EXPECT_EQ(WriteValue(0), "0");
  EXPECT_EQ(WriteValue(12), "12");
  EXPECT_EQ(WriteValue(INT32_MAX), "2147483647");
  EXPECT_EQ(WriteValue(INT32_MIN), "-2147483648");
  for (const std::int32_t v : {INT32_MIN, -1, 0, 1, 1000000000, INT32_MAX}) {
    EXPECT_EQ(ReadValue(WriteValue(v)), v);
  }
}

// Exactly the texts WriteValue writes, each read back as its value; any
// other text, though it may read as a value, is not one of them.
TEST(ValueInWrittenForm, OnlyWhatWriteValueWrites) {
  const struct {
    const char* text;
    std::optional<std::int32_t> value;
    const char* note;
  } kCases[] = {
      {"0", 0, "zero"},
      {"7", 7, "one digit"},
      {"12345678", 12345678, "eight digits: one word"},
      {"1234567890", 1234567890, "ten digits: a word and two"},
      {"2147483647", INT32_MAX, "the largest"},
      {"-2147483648", INT32_MIN, "the smallest"},
      {"2147483648", std::nullopt, "one past the largest"},
      {"-2147483649", std::nullopt, "one below the smallest"},
      {"12345678901", std::nullopt, "eleven digits"},
      {"-0", std::nullopt, "no negative zero"},
      {"007", std::nullopt, "no leading zeros"},
      {"+7", std::nullopt, "no plus sign"},
      {" 7", std::nullopt, "no blank"},
      {"", std::nullopt, "nothing"},
      {"-", std::nullopt, "a sign alone"},
      {"1234567/", std::nullopt, "the character before 0, in the word"},
      {"123456789:", std::nullopt, "the character after 9, after the word"},
  };
  for (const auto& c : kCases) EXPECT_EQ(ValueInWrittenForm(c.text), c.value) << c.note;
  std::mt19937 random(20261217);
  for (int i = 0; i < 100000; ++i) {
    const auto v = static_cast<std::int32_t>(random());
    // An empty optional is unequal to every number, so a refused text fails here too.
    ASSERT_EQ(ValueInWrittenForm(WriteValue(v)), v);
  }
}

// Codes above 32 stay, 0x7f among them, and so do blanks inside the text. The bytes of a
// full-width space must count as 128 and up: taken as signed they would be negative and be
// trimmed.
TEST(TrimControlsAndSpaces, DropsCodesUpTo32AtBothEnds) {
  EXPECT_EQ(TrimControlsAndSpaces("Sun Sep 09 10:46:40 2001\n"), "Sun Sep 09 10:46:40 2001");
  EXPECT_EQ(TrimControlsAndSpaces("\x01 a b\x7f \x1f"), "a b\x7f");
  EXPECT_EQ(TrimControlsAndSpaces(" \n\t "), "");
  EXPECT_EQ(TrimControlsAndSpaces(""), "");
  EXPECT_EQ(TrimControlsAndSpaces("\xe3\x80\x80x"), "\xe3\x80\x80x");
}

}  // namespace
}  // namespace valuetext
