// Where a value or a date stands alone inside text. A number that some
// letter, digit, '_' or '.' touches is part of a longer word (v2, web01,
// 1.5, 0x1F, ab123) and is no value of its own. Letters and digits here are
// ASCII ones: a byte beyond ASCII (Japanese text, a byte that is not UTF-8)
// does not join a word, so "時刻1000000000秒" holds a value. A full-width
// digit (U+FF10 to U+FF19) is the exception: it is never read as a digit,
// but one touching a number is part of it ("１000000000" is no value whose
// first digit was dropped), so the number is left as it is.
#pragma once

#include <cstddef>
#include <iterator>

#include "Digits.h"

namespace convert {

using timerules::IsAsciiLetter;

constexpr bool IsAsciiLetterOrDigit(char c) {
  return IsAsciiLetter(c) || timerules::IsAsciiDigit(c);
}

// Whether `c`, touching a number or a date, makes it part of a longer word.
constexpr bool JoinsWord(char c) { return IsAsciiLetterOrDigit(c) || c == '_' || c == '.'; }

constexpr bool IsSign(char c) { return c == '+' || c == '-'; }

// A full-width digit in UTF-8: EF BC 90 to EF BC 99.
inline constexpr std::size_t kFullWidthDigitSize = 3;

// Whether the kFullWidthDigitSize bytes at `at` are a full-width digit.
constexpr bool IsFullWidthDigit(const char* at) {
  return static_cast<unsigned char>(at[0]) == 0xEF && static_cast<unsigned char>(at[1]) == 0xBC &&
         static_cast<unsigned char>(at[2]) >= 0x90 && static_cast<unsigned char>(at[2]) <= 0x99;
}

// Whether the bytes [at, end), fewer than kFullWidthDigitSize, may begin a
// full-width digit that the bytes still to come complete.
constexpr bool MayBeginFullWidthDigit(const char* at, const char* end) {
  constexpr unsigned char kLead[] = {0xEF, 0xBC};
  for (std::size_t i = 0; at + i < end && i < std::size(kLead); ++i) {
    if (static_cast<unsigned char>(at[i]) != kLead[i]) return false;
  }
  return true;
}

// Whether a sign just before a number's digits is its own: only where no
// letter or digit stands before the sign ("x=-5" is signed, "a-5" is "a-"
// and 5).
constexpr bool SignCounts(char beforeSign) { return !IsAsciiLetterOrDigit(beforeSign); }

}  // namespace convert
