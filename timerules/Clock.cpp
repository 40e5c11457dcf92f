#include "Clock.h"

#include <limits>

#include "Calendar.h"
#include "LocalTime.h"

namespace timerules {
namespace {

// The clock years a value can express at all.
constexpr int kFirstClockYear = kEpochYear;
constexpr int kLastClockYear = 2038;
constexpr std::int32_t kNoValue = -1;

}  // namespace

std::int32_t ValueFromClock(const ClockReading& clock, const ZoneSettings& zone) {
  if (clock.year < kFirstClockYear || clock.year > kLastClockYear) return kNoValue;
  if (clock.month < 1 || clock.month > kMonthsPerYear) return kNoValue;

  const bool leap = IsLeapYear(clock.year);
  const int dayOfYear = DaysBeforeMonth(clock.month - 1, leap) + clock.day - 1;
  // 64-bit throughout: the sum is compared with the range, never wrapped.
  std::int64_t value =
      (DaysFromEpochToYear(clock.year) + dayOfYear) * std::int64_t{kSecondsPerDay} +
      std::int64_t{clock.hour} * kSecondsPerHour + std::int64_t{clock.minute} * kSecondsPerMinute +
      clock.second + zone.offset;
  if (zone.daylight && InDaylightPeriod(clock.hour, dayOfYear, clock.year)) {
    value -= kSecondsPerHour;
  }
  if (value <= 0 || value > std::numeric_limits<std::int32_t>::max()) return kNoValue;
  return static_cast<std::int32_t>(value);
}

std::int32_t CurrentValue() {
  return ValueFromClock(ActivePlatform().LocalClock(), CurrentZoneSettings());
}

}  // namespace timerules
