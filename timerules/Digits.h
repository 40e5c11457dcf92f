// Decimal digits written two at a time from a table, and read eight at a
// time from a word: values and date-time texts pass through here millions
// of times a second in the filter, where a step for every digit shows.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace timerules {

// ASCII '0' to '9' only: no locale and no other script's digits make a value.
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// ASCII letters only, for the same reason: a zone's name, a word that a
// number in text touches.
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "00" "01" … "99", one pair after another.
inline constexpr std::string_view kDigitPairs =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
static_assert(kDigitPairs.size() == 200);

// The two digits of `n` (0..99) at `out`; returns their end.
inline char* PutTwoDigits(char* out, unsigned n) {
  std::memcpy(out, kDigitPairs.data() + 2 * std::size_t{n}, 2);
  return out + 2;
}

// Eight ASCII digits at once, read as one little-endian 64-bit word: long
// values in a stream cost a few operations rather than one per digit.
inline constexpr std::size_t kWordDigits = 8;
inline constexpr std::int64_t kEightDigitsScale = 100000000;  // 10^8

// The eight bytes at `text` as a word, the first in its lowest byte.
inline std::uint64_t LoadWord(const char* text) {
  std::uint64_t word = 0;
  std::memcpy(&word, text, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Whether every byte of `word` is an ASCII digit.
inline bool IsEightDigits(std::uint64_t word) {
  // Every byte 0x30..0x39: its high nibble is 3, and adding 6 leaves it 3.
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kSix = 0x0606060606060606;
  constexpr std::uint64_t kThrees = 0x3333333333333333;
  return ((word & kHighNibbles) | (((word + kSix) & kHighNibbles) >> 4)) == kThrees;
}

// The value of eight digits, the first the most significant: pairs, then
// fours, then the eight, each step one multiplication. [0, 99999999]
inline std::int64_t EightDigitsValue(std::uint64_t word) {
  word = ((word & 0x0F0F0F0F0F0F0F0F) * (10 * 256 + 1)) >> 8;
  word = ((word & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
  word = ((word & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
  return static_cast<std::int64_t>(word);
}

}  // namespace timerules
