#include "Clock.h"

#include <limits>

#include "Calendar.h"
#include "Daylight.h"
#include "LocalTime.h"

namespace timerules {
namespace {

// The clock years a value can express at all.
constexpr int kFirstClockYear = kEpochYear;
constexpr int kLastClockYear = 2038;
constexpr std::int32_t kNoValue = -1;

// The value of a reading whose year and month are in range, in 64 bits:
// compared with the range by the callers, never wrapped.
std::int64_t UncheckedValue(const ClockReading& clock, const ZoneSettings& zone) {
  const int dayOfYear = DayOfYear(clock.month - 1, clock.day, IsLeapYear(clock.year));
  std::int64_t value =
      DaysFromEpoch(clock.year, clock.month, clock.day) * std::int64_t{kSecondsPerDay} +
      std::int64_t{clock.hour} * kSecondsPerHour + std::int64_t{clock.minute} * kSecondsPerMinute +
      clock.second + zone.offset;
  if (zone.daylight && InDaylightPeriod(clock.hour, dayOfYear, clock.year)) {
    value -= kSecondsPerHour;
  }
  return value;
}

bool InRange(int number, int first, int last) { return number >= first && number <= last; }

}  // namespace

std::int32_t ValueFromClock(const ClockReading& clock, const ZoneSettings& zone) {
  if (clock.year < kFirstClockYear || clock.year > kLastClockYear) return kNoValue;
  if (clock.month < 1 || clock.month > kMonthsPerYear) return kNoValue;
  const std::int64_t value = UncheckedValue(clock, zone);
  if (value <= 0 || value > std::numeric_limits<std::int32_t>::max()) return kNoValue;
  return static_cast<std::int32_t>(value);
}

bool IsCalendarReading(const ClockReading& reading) {
  if (!InRange(reading.month, 1, kMonthsPerYear)) return false;
  const bool leap = IsLeapYear(reading.year);
  const int daysInMonth =
      DaysBeforeMonth(reading.month, leap) - DaysBeforeMonth(reading.month - 1, leap);
  return InRange(reading.day, 1, daysInMonth) && InRange(reading.hour, 0, kHoursPerDay - 1) &&
         InRange(reading.minute, 0, kMinutesPerHour - 1) &&
         InRange(reading.second, 0, kSecondsPerMinute - 1);
}

std::optional<std::int32_t> ValueOfLocalReading(const ClockReading& reading,
                                                const ZoneSettings& zone) {
  // Every reading from 1970 on whose value fits lies within these years, in
  // any zone: the offset is at most 2^31 seconds either way.
  constexpr int kLastReadingYear = 2106;
  if (!InRange(reading.year, kFirstClockYear, kLastReadingYear) || !IsCalendarReading(reading)) {
    return std::nullopt;
  }
  const std::int64_t value = UncheckedValue(reading, zone);
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::int32_t CurrentValue() {
  return ValueFromClock(ActivePlatform().LocalClock(), CurrentZoneSettings());
}

}  // namespace timerules
