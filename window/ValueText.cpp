#include "ValueText.h"

#include <algorithm>
#include <limits>

namespace window {
namespace {

constexpr std::int64_t kMaxValue = std::numeric_limits<std::int32_t>::max();
// One past the largest magnitude: enough to tell either bound is exceeded.
constexpr std::int64_t kMagnitudeCap = kMaxValue + 2;
constexpr int kDecimalBase = 10;

// The C locale's white space; a locale must not change how a value reads.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::int32_t ReadValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::int64_t magnitude = 0;  // [0, kMagnitudeCap]
  for (; i < text.size() && IsAsciiDigit(text[i]); ++i) {
    magnitude = std::min(kMagnitudeCap, magnitude * kDecimalBase + (text[i] - '0'));
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  return static_cast<std::int32_t>(
      std::clamp(signedValue, std::int64_t{std::numeric_limits<std::int32_t>::min()}, kMaxValue));
}

std::string WriteValue(std::int32_t value) { return std::to_string(value); }

std::string TrimControlsAndSpaces(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsSpaceOrControl);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsSpaceOrControl).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace window
