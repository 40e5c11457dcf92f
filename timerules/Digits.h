// Decimal digits written two at a time from a table: the date-time text and
// the value's text are written millions of times a second by the filter,
// where a division by 10 for every digit shows.
#pragma once

#include <cstring>
#include <string_view>

namespace timerules {

// "00" "01" … "99", one pair after another.
inline constexpr std::string_view kDigitPairs =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
static_assert(kDigitPairs.size() == 200);

// The two digits of `n` (0..99) at `out`; returns their end.
inline char* PutTwoDigits(char* out, unsigned n) {
  std::memcpy(out, kDigitPairs.data() + 2 * n, 2);
  return out + 2;
}

}  // namespace timerules
