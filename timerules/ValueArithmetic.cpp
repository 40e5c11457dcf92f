#include "ValueArithmetic.h"

#include "Calendar.h"

namespace timerules {
namespace {

// Where the day cut lands: midnight in UTC+9, independent of the zone.
constexpr std::int32_t kUtcPlus9Offset = 9 * kSecondsPerHour;

// Unsigned arithmetic wraps by definition, and converting back to int32_t is
// modular since C++20: together a 32-bit two's-complement result.
std::int32_t Wrap(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

}  // namespace

std::int32_t WrappingAdd(std::int32_t value, std::int32_t seconds) {
  return Wrap(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(seconds));
}

std::int32_t CutToHour(std::int32_t value) {
  // |value / 3600 * 3600| <= |value|: no overflow is possible.
  return value / kSecondsPerHour * kSecondsPerHour;
}

std::int32_t CutToDayInUtcPlus9(std::int32_t value) {
  return WrappingAdd(value / kSecondsPerDay * kSecondsPerDay, -kUtcPlus9Offset);
}

}  // namespace timerules
