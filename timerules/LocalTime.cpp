#include "LocalTime.h"

#include <array>
#include <cstdio>

#include "Calendar.h"

namespace timerules {
namespace {

constexpr std::array<const char*, kDaysPerWeek> kWeekdayNames = {"Sun", "Mon", "Tue", "Wed",
                                                                 "Thu", "Fri", "Sat"};
constexpr std::array<const char*, kMonthsPerYear> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::uint32_t HoursInYear(int year) {
  return static_cast<std::uint32_t>(DaysInYear(year) * kHoursPerDay);
}

template <std::size_t N>
const char* NameAt(const std::array<const char*, N>& names, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return "???";
  return names[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<LocalTime> ValueToLocalTime(std::int32_t value, const ZoneSettings& zone) {
  if (value < zone.offset) return std::nullopt;

  // value - offset is in [0, 2^32): exact in unsigned arithmetic, and read as
  // seconds since 1970-01-01 00:00:00 local standard time. This is what lets
  // 2147483647 in UTC+9 reach 2038.
  const std::uint32_t seconds =
      static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(zone.offset);

  LocalTime time;
  time.second = static_cast<std::int32_t>(seconds % kSecondsPerMinute);
  time.minute = static_cast<std::int32_t>(seconds / kSecondsPerMinute % kMinutesPerHour);

  std::uint32_t hours = seconds / kSecondsPerHour;  // [0, 1193046]
  int year = kEpochYear + kYearsPerLeapCycle * static_cast<int>(hours / kHoursPerLeapCycle);
  hours %= kHoursPerLeapCycle;  // [0, 35063]
  while (hours >= HoursInYear(year)) {
    hours -= HoursInYear(year);
    ++year;
  }
  // hours: [0, 8783], the hour of the year in standard time.

  const int standardHour = static_cast<int>(hours % kHoursPerDay);
  const int standardDay = static_cast<int>(hours / kHoursPerDay);
  if (zone.daylight && InDaylightPeriod(standardHour, standardDay, year)) {
    // Never in December, so the extra hour cannot carry into the next year.
    ++hours;
    time.daylight = 1;
  }

  const bool leap = IsLeapYear(year);
  time.hour = static_cast<std::int32_t>(hours % kHoursPerDay);
  time.dayOfYear = static_cast<std::int32_t>(hours / kHoursPerDay);
  time.weekday = WeekdayOfDay(DaysFromEpochToYear(year) + time.dayOfYear);
  const MonthAndDay monthAndDay = MonthAndDayOfYear(time.dayOfYear, leap);
  time.month = monthAndDay.month;
  time.dayOfMonth = monthAndDay.dayOfMonth;
  time.year = year - kYearBase;
  return time;
}

std::optional<LocalTime> ValueToLocalTime(std::int32_t value) {
  return ValueToLocalTime(value, CurrentZoneSettings());
}

std::string LocalTimeText(const LocalTime& time) {
  // Wide enough for any field values, so nothing is ever cut off.
  std::array<char, 96> text{};
  const long long fullYear = static_cast<long long>(time.year) + kYearBase;
  const int length = std::snprintf(text.data(), text.size(), "%s %s %02d %02d:%02d:%02d %4lld%s",
                                   NameAt(kWeekdayNames, time.weekday),
                                   NameAt(kMonthNames, time.month), time.dayOfMonth, time.hour,
                                   time.minute, time.second, fullYear, "\n");
  return std::string(text.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace timerules
