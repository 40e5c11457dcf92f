#include "Calendar.h"

#include <array>

namespace timerules {
namespace {

// Floor division and modulo: the results for negative days must still land
// on the right weekday and year.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Days before each month in a common year; a leap year adds one from March on.
constexpr std::array<int, kMonthsPerYear + 1> kDaysBeforeMonthCommon = {
    0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

}  // namespace

bool IsLeapYear(std::int64_t year) { return FloorMod(year, kYearsPerLeapCycle) == 0; }

int DaysInYear(std::int64_t year) { return kDaysPerCommonYear + (IsLeapYear(year) ? 1 : 0); }

std::int64_t DaysFromEpochToYear(std::int64_t year) {
  // Leap years in [1970, year): multiples of four up to year - 1, less those up to 1969.
  const std::int64_t leapDays =
      FloorDiv(year - 1, kYearsPerLeapCycle) - FloorDiv(kEpochYear - 1, kYearsPerLeapCycle);
  return kDaysPerCommonYear * (year - kEpochYear) + leapDays;
}

int WeekdayOfDay(std::int64_t days) {
  return static_cast<int>(FloorMod(days + kEpochWeekday, kDaysPerWeek));
}

int DaysBeforeMonth(int month, bool leap) {
  const int extra = (leap && month > kFebruary) ? 1 : 0;
  return kDaysBeforeMonthCommon.at(static_cast<std::size_t>(month)) + extra;
}

MonthAndDay MonthAndDayOfYear(int dayOfYear, bool leap) {
  int month = kJanuary;
  while (month < kDecember && dayOfYear >= DaysBeforeMonth(month + 1, leap)) ++month;
  return {month, dayOfYear - DaysBeforeMonth(month, leap) + 1};
}

}  // namespace timerules
