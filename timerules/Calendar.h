// Calendar arithmetic shared by the time rules.
//
// The tool's calendar is deliberately simple: every year divisible by four is
// a leap year (no century rule), and days are counted from 1970-01-01, a
// Thursday. Within the range of a 32-bit value this agrees with the Gregorian
// calendar up to 2099.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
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

// The names the date-time text uses, from Sunday and from January.
inline constexpr std::array<const char*, kDaysPerWeek> kWeekdayNames = {"Sun", "Mon", "Tue", "Wed",
                                                                        "Thu", "Fri", "Sat"};
inline constexpr std::array<const char*, kMonthsPerYear> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

enum Month {
  kJanuary = 0,
  kFebruary,
  kMarch,
  kApril,
  kMay,
  kJune,
  kJuly,
  kAugust,
  kSeptember,
  kOctober,
  kNovember,
  kDecember
};

namespace detail {

// Floor division and modulo: days and years before the epoch must still land
// on the right weekday and year.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return ((a % b != 0) && ((a < 0) != (b < 0))) ? q - 1 : q;
}
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Days before each month in a common year; a leap year adds one from March on.
inline constexpr std::array<int, kMonthsPerYear + 1> kDaysBeforeMonthCommon = {
    0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

}  // namespace detail

// The functions below sit on the conversion's hot path, so they are written
// here, where every caller can inline them.

// True for every year divisible by four, whatever the century.
constexpr bool IsLeapYear(std::int64_t year) {
  return detail::FloorMod(year, kYearsPerLeapCycle) == 0;
}

// 366 for a leap year, else 365.
constexpr int DaysInYear(std::int64_t year) {
  return kDaysPerCommonYear + (IsLeapYear(year) ? 1 : 0);
}

// Days from 1970-01-01 to 1 January of `year`; negative for earlier years.
constexpr std::int64_t DaysFromEpochToYear(std::int64_t year) {
  // Leap years in [1970, year): multiples of four up to year - 1, less those up to 1969.
  const std::int64_t leapDays = detail::FloorDiv(year - 1, kYearsPerLeapCycle) -
                                detail::FloorDiv(kEpochYear - 1, kYearsPerLeapCycle);
  return kDaysPerCommonYear * (year - kEpochYear) + leapDays;
}

// Weekday (0 = Sunday) of the day `days` after 1970-01-01; any sign.
constexpr int WeekdayOfDay(std::int64_t days) {
  return static_cast<int>(detail::FloorMod(days + kEpochWeekday, kDaysPerWeek));
}

// Days of the year before the first of `month` (0 = January, 0..11).
constexpr int DaysBeforeMonth(int month, bool leap) {
  const int extra = (leap && month > kFebruary) ? 1 : 0;
  return detail::kDaysBeforeMonthCommon[static_cast<std::size_t>(month)] + extra;
}

// Day of the year (0 = 1 January) of `dayOfMonth` (1..31) of `month` (0..11).
constexpr int DayOfYear(int month, int dayOfMonth, bool leap) {
  return DaysBeforeMonth(month, leap) + dayOfMonth - 1;
}

// Days from 1970-01-01 to `dayOfMonth` (1..31) of calendar month `month`
// (1..12, as a clock reads it) of `year`; negative before 1970.
constexpr std::int64_t DaysFromEpoch(std::int64_t year, int month, int dayOfMonth) {
  return DaysFromEpochToYear(year) + DayOfYear(month - 1, dayOfMonth, IsLeapYear(year));
}

// Month (0..11) and day of month (1..31) of a day of the year.
// Precondition: 0 <= dayOfYear < DaysInYear of a year with this `leap`.
struct MonthAndDay {
  int month;
  int dayOfMonth;
};
namespace detail {

// The month of every day of a common and of a leap year: one look-up, where
// a search would branch unpredictably on random days.
using MonthOfDayTable = std::array<std::uint8_t, kDaysPerCommonYear + 1>;
constexpr MonthOfDayTable MakeMonthOfDay(bool leap) {
  MonthOfDayTable months{};
  int month = 0;
  for (int day = 0; day < static_cast<int>(months.size()); ++day) {
    while (month < kDecember && day >= DaysBeforeMonth(month + 1, leap)) ++month;
    months[static_cast<std::size_t>(day)] = static_cast<std::uint8_t>(month);
  }
  return months;
}
inline constexpr std::array<MonthOfDayTable, 2> kMonthOfDay = {MakeMonthOfDay(false),
                                                               MakeMonthOfDay(true)};

}  // namespace detail

constexpr MonthAndDay MonthAndDayOfYear(int dayOfYear, bool leap) {
  const int month = detail::kMonthOfDay[leap ? 1 : 0][static_cast<std::size_t>(dayOfYear)];
  return {month, dayOfYear - DaysBeforeMonth(month, leap) + 1};
}

// The date of a day counted from 1970-01-01, negative before it: month 1..12
// and day 1..31, as a clock reads them; DaysFromEpoch the other way.
struct CalendarDate {
  std::int64_t year;
  int month;
  int dayOfMonth;
};
constexpr CalendarDate DateOfDay(std::int64_t days) {
  // A year has 365 or 366 days: the guess is the year or one a little
  // before it, and the count goes on from there.
  const int longest = days < 0 ? kDaysPerCommonYear : kDaysPerCommonYear + 1;
  std::int64_t year = kEpochYear + detail::FloorDiv(days, longest);
  while (DaysFromEpochToYear(year + 1) <= days) ++year;
  const auto dayOfYear = static_cast<int>(days - DaysFromEpochToYear(year));
  const MonthAndDay date = MonthAndDayOfYear(dayOfYear, IsLeapYear(year));
  return {year, date.month + 1, date.dayOfMonth};
}

static_assert(DaysFromEpochToYear(kEpochYear) == 0);
static_assert(DaysFromEpochToYear(1974) == kDaysPerLeapCycle);
static_assert(DaysFromEpoch(2001, 9, 9) == 11574);  // 1000000000 s is 11574 days and a bit
static_assert(WeekdayOfDay(0) == kThursday, "1970-01-01 was a Thursday");
static_assert(MonthAndDayOfYear(59, true).month == kFebruary);
static_assert(MonthAndDayOfYear(59, false).month == kMarch);
static_assert(DateOfDay(11574).year == 2001 && DateOfDay(11574).month == 9 &&
              DateOfDay(11574).dayOfMonth == 9);

}  // namespace timerules
