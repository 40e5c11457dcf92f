#include "WholeValue.h"

#include <algorithm>

namespace convert {
namespace {

constexpr std::int64_t kLargestMagnitude = std::int64_t{1} << 31;  // of -2147483648
constexpr std::int64_t kMagnitudeCap = kLargestMagnitude + 1;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void WholeValueCheck::Feed(std::string_view piece) {
  for (const char c : piece) {
    switch (stage_) {
      case Stage::kLeadingBlanks:
        if (IsBlank(c)) break;
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          stage_ = Stage::kAfterSign;
          break;
        }
        [[fallthrough]];
      case Stage::kAfterSign:
        stage_ = IsDigit(c) ? Stage::kDigits : Stage::kOther;
        if (IsDigit(c)) magnitude_ = c - '0';
        break;
      case Stage::kDigits:
        if (IsDigit(c)) {
          magnitude_ = std::min(kMagnitudeCap, magnitude_ * 10 + (c - '0'));
        } else {
          stage_ = IsBlank(c) ? Stage::kTrailingBlanks : Stage::kOther;
        }
        break;
      case Stage::kTrailingBlanks:
        if (!IsBlank(c)) stage_ = Stage::kOther;
        break;
      case Stage::kOther:
        return;
    }
  }
}

ValueFault WholeValueCheck::Fault() const {
  if (stage_ != Stage::kDigits && stage_ != Stage::kTrailingBlanks) return ValueFault::kNotANumber;
  const std::int64_t largest = negative_ ? kLargestMagnitude : kLargestMagnitude - 1;
  return magnitude_ > largest ? ValueFault::kOutOfRange : ValueFault::kNone;
}

ValueFault CheckWholeValue(std::string_view text) {
  WholeValueCheck check;
  check.Feed(text);
  return check.Fault();
}

std::string_view FaultText(ValueFault fault) {
  switch (fault) {
    case ValueFault::kNone:
      break;
    case ValueFault::kNotANumber:
      return "not a whole number";
    case ValueFault::kOutOfRange:
      return "outside the 32-bit range";
  }
  return "";
}

}  // namespace convert
