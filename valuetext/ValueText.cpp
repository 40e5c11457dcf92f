#include "ValueText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>

#include "Digits.h"
#include "LocalTime.h"
#include "Zone.h"

namespace valuetext {
namespace {

constexpr std::int64_t kMaxValue = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMinValue = std::numeric_limits<std::int32_t>::min();
static_assert(kLargestMagnitude == -kMinValue);
constexpr int kDecimalBase = 10;

// "Sun Sep 09 10:46:40 2001" and a line feed.
constexpr std::size_t kUsualLineLength = 25;

// Shown in the date-time field for a value before the zone's first moment.
constexpr std::string_view kNoLocalTime = "(null)";

// The C locale's white space; a locale must not change how a value reads.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The number of decimal digits of `n`, 1 for 0.
int DecimalDigits(std::uint32_t n) {
  constexpr std::array<std::uint32_t, 10> kPowersOfTen = {
      1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  // 1233 / 4096 is just above log10(2): this is floor(log10(n)) or one more.
  n |= 1;                                                              // 0 has one digit, as 1 has
  const int guess = static_cast<int>(std::bit_width(n)) * 1233 >> 12;  // [0, 9]
  return guess + 1 - (n < kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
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
    while (piece.size() - i >= timerules::kWordDigits &&
           timerules::IsEightDigits(timerules::LoadWord(piece.data() + i))) {
      magnitude = std::min(kMagnitudeCap,
                           magnitude * timerules::kEightDigitsScale +
                               timerules::EightDigitsValue(timerules::LoadWord(piece.data() + i)));
      i += timerules::kWordDigits;
    }
    while (i < piece.size() && timerules::IsAsciiDigit(piece[i])) {
      const std::size_t groupEnd = std::min(piece.size(), i + kDigitsBetweenCaps);
      for (; i < groupEnd && timerules::IsAsciiDigit(piece[i]); ++i) {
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
  // The digits go straight to their places, two at a time from the end:
  // counting them first costs less than writing them aside and copying.
  if (value < 0) *out++ = '-';
  // The magnitude of INT32_MIN fits 32 unsigned bits.
  std::uint32_t magnitude =
      value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const int digits = DecimalDigits(magnitude);
  char* const end = out + digits;
  char* at = end;
  while (magnitude >= 100) {
    at -= 2;
    timerules::PutTwoDigits(at, magnitude % 100);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    timerules::PutTwoDigits(at - 2, magnitude);
  } else {
    *--at = static_cast<char>('0' + magnitude);
  }
  return end;
}

std::optional<std::int32_t> ValueInWrittenForm(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = text.substr(negative ? 1 : 0);
  constexpr std::size_t kMostDigits = 10;
  if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
  if (digits.front() == '0') {
    if (digits.size() == 1 && !negative) return 0;
    return std::nullopt;  // "-0" and "007" are not written so
  }
  std::int64_t magnitude = 0;
  std::size_t i = 0;
  if (digits.size() >= timerules::kWordDigits) {
    const std::uint64_t word = timerules::LoadWord(digits.data());
    if (!timerules::IsEightDigits(word)) return std::nullopt;
    magnitude = timerules::EightDigitsValue(word);
    i = timerules::kWordDigits;
  }
  for (; i < digits.size(); ++i) {
    if (!timerules::IsAsciiDigit(digits[i])) return std::nullopt;
    magnitude = magnitude * kDecimalBase + (digits[i] - '0');
  }
  if (magnitude > -kMinValue - (negative ? 0 : 1)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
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

[[gnu::flatten]] std::size_t WriteLocalTimeLine(std::int32_t value,
                                                const timerules::ZoneSettings& zone,
                                                std::span<char, kLineCapacity> out) {
  static_assert(timerules::kLocalTimeTextCapacity < kLineCapacity);
  const std::optional<timerules::LocalTime> time = timerules::ValueToLocalTime(value, zone);
  if (!time) return 0;
  const std::size_t written =
      timerules::WriteLocalTimeText(*time, out.first<timerules::kLocalTimeTextCapacity>());
  // The usual text is already the line: no blank at its start, one line
  // feed at its end.
  if (written == kUsualLineLength && out[0] > ' ' && out[written - 1] == '\n') return written;
  // The field shows the text without the line feed and blanks at its ends.
  const std::string_view shown = TrimControlsAndSpaces(std::string_view(out.data(), written));
  std::size_t length = shown.size();
  if (shown.data() != out.data()) std::memmove(out.data(), shown.data(), length);
  out[length++] = '\n';
  return length;
}

std::size_t WriteDateTimeFieldLine(std::int32_t value, const timerules::ZoneSettings& zone,
                                   std::span<char, kLineCapacity> out) {
  if (const std::size_t length = WriteLocalTimeLine(value, zone, out)) return length;
  return WriteNoLocalTimeLine(out);
}

std::size_t WriteNoLocalTimeLine(std::span<char, kLineCapacity> out) {
  std::memcpy(out.data(), kNoLocalTime.data(), kNoLocalTime.size());
  out[kNoLocalTime.size()] = '\n';
  return kNoLocalTime.size() + 1;
}

std::size_t WriteDateTimeFieldLine(std::int32_t value, std::span<char, kLineCapacity> out) {
  return WriteDateTimeFieldLine(value, timerules::CurrentZoneSettings(), out);
}

std::string DateTimeFieldText(std::int32_t value) {
  std::array<char, kLineCapacity> line{};
  const std::size_t length = WriteDateTimeFieldLine(value, line);
  return std::string(line.data(), length - 1);
}

}  // namespace valuetext
