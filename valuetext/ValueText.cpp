#include "ValueText.h"

#include <algorithm>
#include <array>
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

std::string WriteValue(std::int32_t value) { return std::to_string(value); }

std::string TrimControlsAndSpaces(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsSpaceOrControl);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsSpaceOrControl).base();
  return first < last ? std::string(first, last) : std::string();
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
    const std::string_view text(out.data(), written);
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsSpaceOrControl(text[first])) ++first;
    while (last > first && IsSpaceOrControl(text[last - 1])) --last;
    length = last - first;
    if (first > 0) std::memmove(out.data(), out.data() + first, length);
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
