/*
 * Checks the conversions between a field's text and its 32-bit value, and the trimming of text at
 * both ends. A table fixes the reading rules case by case, and a comparison with strtoll then
 * looks for inputs the table leaves out. Writing is checked against literal texts and by reading
 * the result back, so it relies on the reader being right. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "ValueText.h"

namespace window {
namespace {

// Reading skips white space, takes at most one sign, then digits up to the first other byte, and
// clamps the result. Length can't decide overflow: the text with many leading zeros is longer than
// the 26 nines, yet is exactly INT32_MIN.
TEST(ReadValue, FixedReadingRules) {
  const struct {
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
  // The extra nines make large numbers more frequent. There is no NUL here, because strtoll would
  // stop at it while ReadValue gets the whole string.
  const std::string alphabet = "0123456789999 \t\n+-xa\x01\xef";
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> length(0, 24);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  for (int i = 0; i < 200000; ++i) {
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[pick(random)];
    errno = 0;
    const long long wide = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll itself stops at the 64-bit limits, so 24 nines still clamp to INT32_MAX. Clamping
    // comes before the cast, which would turn 4294967296 into 0.
    const auto expected =
        static_cast<std::int32_t>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
    ASSERT_EQ(ReadValue(text), expected) << '"' << text << '"';
  }
}

TEST(WriteValue, PercentDForm) {
  EXPECT_EQ(WriteValue(0), "0");
  EXPECT_EQ(WriteValue(12), "12");
  EXPECT_EQ(WriteValue(INT32_MAX), "2147483647");
  EXPECT_EQ(WriteValue(INT32_MIN), "-2147483648");
  // INT32_MIN matters most: its magnitude, 2147483648, doesn't fit in a positive 32-bit value.
  for (const std::int32_t v : {INT32_MIN, -1, 0, 1, 1000000000, INT32_MAX}) {
    EXPECT_EQ(ReadValue(WriteValue(v)), v);
  }
}

TEST(TrimControlsAndSpaces, DropsCodesUpTo32AtBothEnds) {
  EXPECT_EQ(TrimControlsAndSpaces("Sun Sep 09 10:46:40 2001\n"), "Sun Sep 09 10:46:40 2001");
  EXPECT_EQ(TrimControlsAndSpaces("\x01 a b\x7f \x1f"), "a b\x7f");
  EXPECT_EQ(TrimControlsAndSpaces(" \n\t "), "");
  EXPECT_EQ(TrimControlsAndSpaces(""), "");
  // Bytes must be compared as unsigned: where char is signed, 0xE3 is negative and would count as
  // a code below 32.
  EXPECT_EQ(TrimControlsAndSpaces("\xe3\x80\x80x"), "\xe3\x80\x80x");
}

}  // namespace
}  // namespace window
