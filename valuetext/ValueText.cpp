#include "ValueText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>

#include "LocalTime.h"

namespace valuetext {
namespace {

constexpr std::int64_t kMaxValue = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMinValue = std::numeric_limits<std::int32_t>::min();
// One past the largest magnitude: enough to tell either bound is exceeded.
constexpr std::int64_t kMagnitudeCap = kMaxValue + 2;
constexpr int kDecimalBase = 10;

// Shown in the date-time field for a value before the zone's first moment.
constexpr std::string_view kNoLocalTime = "(null)";

// The C locale's white space; a locale must not change how a value reads.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Eight ASCII digits at once, read as one little-endian 64-bit word: long
// values in a stream cost a few operations rather than one per digit.
constexpr std::size_t kWordDigits = 8;
constexpr std::int64_t kWordScale = 100000000;  // 10^8

std::uint64_t LoadWord(const char* text) {
  std::uint64_t word = 0;
  std::memcpy(&word, text, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

bool IsEightDigits(std::uint64_t word) {
  // Every byte 0x30..0x39: its high nibble is 3, and adding 6 leaves it 3.
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
  constexpr std::uint64_t kSix = 0x0606060606060606;
  constexpr std::uint64_t kThrees = 0x3333333333333333;
  return ((word & kHighNibbles) | (((word + kSix) & kHighNibbles) >> 4)) == kThrees;
}

// The value of eight digits, the first the most significant: pairs, then
// fours, then the eight, each step one multiplication.
std::int64_t EightDigitsValue(std::uint64_t word) {
  word = ((word & 0x0F0F0F0F0F0F0F0F) * (10 * 256 + 1)) >> 8;
  word = ((word & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
  word = ((word & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
  return static_cast<std::int64_t>(word);
}

}  // namespace

bool ValueReader::Feed(std::string_view piece) {
  std::size_t i = 0;
  if (stage_ == Stage::kSpace) {
    while (i < piece.size() && IsCSpace(piece[i])) ++i;
    if (i == piece.size()) return true;  // still in the blanks
    stage_ = Stage::kDigits;
    if (piece[i] == '+' || piece[i] == '-') negative_ = piece[i++] == '-';
  }
  if (stage_ == Stage::kDigits) {
    // Nine more digits on anything up to the cap still fit 64 bits, so the
    // cap is applied once every nine digits, not at each.
    constexpr std::size_t kDigitsBetweenCaps = 9;
    std::int64_t magnitude = magnitude_;
    while (piece.size() - i >= kWordDigits && IsEightDigits(LoadWord(piece.data() + i))) {
      magnitude = std::min(kMagnitudeCap,
                           magnitude * kWordScale + EightDigitsValue(LoadWord(piece.data() + i)));
      i += kWordDigits;
    }
    while (i < piece.size() && IsAsciiDigit(piece[i])) {
      const std::size_t groupEnd = std::min(piece.size(), i + kDigitsBetweenCaps);
      for (; i < groupEnd && IsAsciiDigit(piece[i]); ++i) {
        magnitude = magnitude * kDecimalBase + (piece[i] - '0');
      }
      magnitude = std::min(magnitude, kMagnitudeCap);
    }
    magnitude_ = magnitude;
    if (i == piece.size()) return true;  // more digits may follow
    stage_ = Stage::kDone;
  }
  return false;
}

std::int32_t ValueReader::Value() const {
  const std::int64_t signedValue = negative_ ? -magnitude_ : magnitude_;
  return static_cast<std::int32_t>(std::clamp(signedValue, kMinValue, kMaxValue));
}

std::int32_t ReadValue(std::string_view text) {
  ValueReader reader;
  reader.Feed(text);
  return reader.Value();
}

char* WriteValueTo(char* out, std::int32_t value) {
  // The digits are made from the end, two at a time, then moved to `out`.
  constexpr std::string_view kPairs =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char digits[kLongestValue];
  char* start = digits + kLongestValue;
  // The magnitude of INT32_MIN fits 32 unsigned bits.
  std::uint32_t magnitude =
      value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  while (magnitude >= 100) {
    const std::size_t pair = 2 * (magnitude % 100);
    magnitude /= 100;
    *--start = kPairs[pair + 1];
    *--start = kPairs[pair];
  }
  if (magnitude >= 10) {
    *--start = kPairs[2 * magnitude + 1];
    *--start = kPairs[2 * magnitude];
  } else {
    *--start = static_cast<char>('0' + magnitude);
  }
  if (value < 0) *--start = '-';
  const auto length = static_cast<std::size_t>(digits + kLongestValue - start);
  std::memcpy(out, start, length);
  return out + length;
}

std::string WriteValue(std::int32_t value) {
  char text[kLongestValue];
  return std::string(text, WriteValueTo(text, value));
}

std::string_view TrimControlsAndSpaces(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsSpaceOrControl(text[first])) ++first;
  while (last > first && IsSpaceOrControl(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::size_t WriteDateTimeFieldLine(std::int32_t value, std::span<char, kLineCapacity> out) {
  static_assert(timerules::kLocalTimeTextCapacity < kLineCapacity);
  const std::optional<timerules::LocalTime> time = timerules::ValueToLocalTime(value);
  std::size_t length = 0;
  if (!time) {
    std::memcpy(out.data(), kNoLocalTime.data(), kNoLocalTime.size());
    length = kNoLocalTime.size();
  } else {
    const std::size_t written =
        timerules::WriteLocalTimeText(*time, out.first<timerules::kLocalTimeTextCapacity>());
    // The field shows the text without the line feed and blanks at its ends.
    const std::string_view shown = TrimControlsAndSpaces(std::string_view(out.data(), written));
    length = shown.size();
    if (shown.data() != out.data()) std::memmove(out.data(), shown.data(), length);
  }
  out[length++] = '\n';
  return length;
}

std::string DateTimeFieldText(std::int32_t value) {
  std::array<char, kLineCapacity> line{};
  const std::size_t length = WriteDateTimeFieldLine(value, line);
  return std::string(line.data(), length - 1);
}

}  // namespace valuetext
