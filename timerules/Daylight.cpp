#include "Daylight.h"

#include "Calendar.h"

namespace timerules {
namespace {

// The year from which April's switch moved from the last to the first Sunday.
constexpr int kFirstSundayRuleYear = 1987;
// On April's switch day the period starts at 02:00; on October's it ends
// after 01:59.
constexpr int kAprilSwitchHour = 2;
constexpr int kOctoberSwitchHour = 2;

int WeekdayOfDayOfYear(int year, int dayOfYear) {
  return WeekdayOfDay(DaysFromEpochToYear(year) + dayOfYear);
}

// Day of the year of the first Sunday on or after `dayOfYear`.
int FirstSundayFrom(int year, int dayOfYear) {
  return dayOfYear + (kDaysPerWeek - WeekdayOfDayOfYear(year, dayOfYear)) % kDaysPerWeek;
}

// Day of the year of the last Sunday on or before `dayOfYear`.
int LastSundayUpTo(int year, int dayOfYear) {
  return dayOfYear - WeekdayOfDayOfYear(year, dayOfYear);
}

int AprilSwitchDay(int year, bool leap) {
  if (year >= kFirstSundayRuleYear) return FirstSundayFrom(year, DaysBeforeMonth(kApril, leap));
  return LastSundayUpTo(year, DaysBeforeMonth(kMay, leap) - 1);
}

int OctoberSwitchDay(int year, bool leap) {
  return LastSundayUpTo(year, DaysBeforeMonth(kNovember, leap) - 1);
}

}  // namespace

bool InDaylightPeriod(int hour, int dayOfYear, int year) {
  const bool leap = IsLeapYear(year);
  if (dayOfYear < 0 || dayOfYear >= DaysInYear(year)) return false;

  const int month = MonthAndDayOfYear(dayOfYear, leap).month;
  if (month < kApril || month > kOctober) return false;
  if (month > kApril && month < kOctober) return true;

  if (month == kApril) {
    const int switchDay = AprilSwitchDay(year, leap);
    if (dayOfYear != switchDay) return dayOfYear > switchDay;
    return hour >= kAprilSwitchHour;
  }
  const int switchDay = OctoberSwitchDay(year, leap);
  if (dayOfYear != switchDay) return dayOfYear < switchDay;
  return hour >= 0 && hour < kOctoberSwitchHour;
}

}  // namespace timerules
