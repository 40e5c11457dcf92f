#include "LocalTime.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "Calendar.h"
#include "Daylight.h"
#include "Digits.h"

namespace timerules {
namespace {

// Hours before each year of a four-year cycle from the epoch. 1970 is the
// second year after a leap year, so each cycle's third year is the leap one.
static_assert(kEpochYear % kYearsPerLeapCycle == 2);
constexpr std::array<std::uint32_t, kYearsPerLeapCycle> kHoursBeforeYearInCycle = {
    0, kDaysPerCommonYear* kHoursPerDay, 2 * kDaysPerCommonYear* kHoursPerDay,
    (3 * kDaysPerCommonYear + 1) * kHoursPerDay};

template <std::size_t N>
const char* NameAt(const std::array<const char*, N>& names, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return "???";
  return names[static_cast<std::size_t>(index)];
}

// "Sun Sep 09 10:46:40 2001\n": the fixed layout of every time the tool
// breaks down. Writing it directly costs a fraction of snprintf.
constexpr int kFirstFourDigitYear = 1000;
constexpr int kLastFourDigitYear = 9999;

bool IsTwoDigits(std::int32_t v) { return v >= 0 && v <= 99; }

bool HasFixedLayout(const LocalTime& time, long long fullYear) {
  return time.weekday >= 0 && time.weekday < kDaysPerWeek && time.month >= 0 &&
         time.month < kMonthsPerYear && IsTwoDigits(time.dayOfMonth) && IsTwoDigits(time.hour) &&
         IsTwoDigits(time.minute) && IsTwoDigits(time.second) && fullYear >= kFirstFourDigitYear &&
         fullYear <= kLastFourDigitYear;
}

// Every name is three letters long.
char* PutName(char* out, const char* name) {
  std::memcpy(out, name, 3);
  return out + 3;
}

char* PutTwoDigits(char* out, int value) {
  return timerules::PutTwoDigits(out, static_cast<unsigned>(value));
}

char* PutFourDigits(char* out, int value) {
  return PutTwoDigits(PutTwoDigits(out, value / 100), value % 100);
}

std::size_t WriteFixedLayout(const LocalTime& time, long long fullYear, char* const text) {
  char* out = text;
  out = PutName(out, kWeekdayNames[static_cast<std::size_t>(time.weekday)]);
  *out++ = ' ';
  out = PutName(out, kMonthNames[static_cast<std::size_t>(time.month)]);
  *out++ = ' ';
  out = PutTwoDigits(out, time.dayOfMonth);
  *out++ = ' ';
  out = PutTwoDigits(out, time.hour);
  *out++ = ':';
  out = PutTwoDigits(out, time.minute);
  *out++ = ':';
  out = PutTwoDigits(out, time.second);
  *out++ = ' ';
  out = PutFourDigits(out, static_cast<int>(fullYear));
  *out++ = '\n';
  return static_cast<std::size_t>(out - text);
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
  // The year within its cycle by comparison, not by a loop: random values
  // would make a loop's branches guess wrong.
  const int yearInCycle = (hours >= kHoursBeforeYearInCycle[1] ? 1 : 0) +
                          (hours >= kHoursBeforeYearInCycle[2] ? 1 : 0) +
                          (hours >= kHoursBeforeYearInCycle[3] ? 1 : 0);
  hours -= kHoursBeforeYearInCycle[static_cast<std::size_t>(yearInCycle)];
  year += yearInCycle;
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

std::size_t WriteLocalTimeText(const LocalTime& time, std::span<char, kLocalTimeTextCapacity> out) {
  const long long fullYear = static_cast<long long>(time.year) + kYearBase;
  if (HasFixedLayout(time, fullYear)) return WriteFixedLayout(time, fullYear, out.data());
  // Anything else, field by field as printf writes it. The capacity holds
  // even eleven-character fields, so nothing is ever cut off.
  const int length =
      std::snprintf(out.data(), out.size(), "%s %s %02d %02d:%02d:%02d %4lld%s",
                    NameAt(kWeekdayNames, time.weekday), NameAt(kMonthNames, time.month),
                    time.dayOfMonth, time.hour, time.minute, time.second, fullYear, "\n");
  return length > 0 ? std::min(static_cast<std::size_t>(length), out.size() - 1) : 0;
}

std::string LocalTimeText(const LocalTime& time) {
  std::array<char, kLocalTimeTextCapacity> text{};
  return std::string(text.data(), WriteLocalTimeText(time, text));
}

}  // namespace timerules
