// Calendar arithmetic shared by the time rules.
//
// The tool's calendar is deliberately simple: every year divisible by four is
// a leap year (no century rule), and days are counted from 1970-01-01, a
// Thursday. Within the range of a 32-bit value this agrees with the Gregorian
// calendar up to 2099.
#pragma once

#include <cstdint>

namespace timerules {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kMinutesPerHour = 60;
inline constexpr int kHoursPerDay = 24;
inline constexpr int kSecondsPerHour = kSecondsPerMinute * kMinutesPerHour;
inline constexpr int kSecondsPerDay = kSecondsPerHour * kHoursPerDay;
inline constexpr int kDaysPerWeek = 7;
inline constexpr int kMonthsPerYear = 12;

inline constexpr int kDaysPerCommonYear = 365;
inline constexpr int kYearsPerLeapCycle = 4;
inline constexpr int kDaysPerLeapCycle = kDaysPerCommonYear * kYearsPerLeapCycle + 1;
inline constexpr int kHoursPerLeapCycle = kDaysPerLeapCycle * kHoursPerDay;
static_assert(kHoursPerLeapCycle == 35064);

inline constexpr int kEpochYear = 1970;
// Years in a broken-down time count from here, as in the C library's tm.
inline constexpr int kYearBase = 1900;

enum Weekday { kSunday = 0, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };
inline constexpr int kEpochWeekday = kThursday;

enum Month {
  kJanuary = 0, kFebruary, kMarch, kApril, kMay, kJune,
  kJuly, kAugust, kSeptember, kOctober, kNovember, kDecember
};

// True for every year divisible by four, whatever the century.
bool IsLeapYear(std::int64_t year);

// 366 for a leap year, else 365.
int DaysInYear(std::int64_t year);

// Days from 1970-01-01 to 1 January of `year`; negative for earlier years.
std::int64_t DaysFromEpochToYear(std::int64_t year);

// Weekday (0 = Sunday) of the day `days` after 1970-01-01; any sign.
int WeekdayOfDay(std::int64_t days);

// Days of the year before the first of `month` (0 = January, 0..11).
int DaysBeforeMonth(int month, bool leap);

// Month (0..11) and day of month (1..31) of a day of the year.
// Precondition: 0 <= dayOfYear < DaysInYear of a year with this `leap`.
struct MonthAndDay {
  int month;
  int dayOfMonth;
};
MonthAndDay MonthAndDayOfYear(int dayOfYear, bool leap);

}  // namespace timerules
