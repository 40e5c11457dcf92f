// Where a value or a date stands alone inside text. A number that some
// letter, digit, '_' or '.' touches is part of a longer word (v2, web01,
// 1.5, 0x1F, ab123) and is no value of its own. Letters and digits here are
// ASCII ones: a byte beyond ASCII (Japanese text, a byte that is not UTF-8)
// does not join a word, so "時刻1000000000秒" holds a value, while full-width
// and other scripts' digits are never read as digits.
#pragma once

#include "Digits.h"

namespace convert {

using timerules::IsAsciiLetter;

constexpr bool IsAsciiLetterOrDigit(char c) {
  return IsAsciiLetter(c) || timerules::IsAsciiDigit(c);
}

// Whether `c`, touching a number or a date, makes it part of a longer word.
constexpr bool JoinsWord(char c) { return IsAsciiLetterOrDigit(c) || c == '_' || c == '.'; }

constexpr bool IsSign(char c) { return c == '+' || c == '-'; }

// Whether a sign just before a number's digits is its own: only where no
// letter or digit stands before the sign ("x=-5" is signed, "a-5" is "a-"
// and 5).
constexpr bool SignCounts(char beforeSign) { return !IsAsciiLetterOrDigit(beforeSign); }

}  // namespace convert
