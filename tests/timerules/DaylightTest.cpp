/*
 * Checks the yes-or-no rule that decides whether daylight saving is in force at a given hour, day
 * of the year and year. Calendar dates in the table are turned into day numbers by a helper built
 * on the calendar functions, so a fault there would show up here as well. The cases sit on both
 * sides of each switch, in common and leap years, and a second test passes day numbers that the
 * year does not have.
 */
#include <gtest/gtest.h>

#include "Calendar.h"
#include "Daylight.h"

namespace timerules {
namespace {

// Day numbers count from 0, hence the - 1: 5 April 1987 is 90 + 5 - 1 = 94, and in leap year 1992
// the same date is 95. The month counts from 0 as well, as the kJanuary constants do.
int DayOfYear(int year, int month, int day) {
  return DaysBeforeMonth(month, IsLeapYear(year)) + day - 1;
}

TEST(InDaylightPeriod, EveryBranchOfTheRule) {
  const struct {
    // The hour is in standard time. On the October switch day hour 1 is still in the period,
    // though a clock on daylight time then shows 02:xx, and hour 2 is the first one outside it. In
    // April hour 2 is the first one inside, shown as 03:xx.
    int year, month, day, hour;
    bool expected;
    const char* note;
  } kCases[] = {
      {1990, kJanuary, 15, 12, false, "winter"},
      {1990, kMarch, 31, 23, false, "last hour of March"},
      {1990, kMay, 1, 0, true, "first hour of May"},
      {1990, kSeptember, 30, 23, true, "last hour of September"},
      {1990, kNovember, 1, 0, false, "first hour of November"},
      {1990, kDecember, 31, 23, false, "last hour of the year"},
      // 1987 onwards: the first Sunday of April.
      {1987, kApril, 4, 23, false, "day before the 1987 switch (Sun 5 Apr)"},
      {1987, kApril, 5, 1, false, "switch day 01:00, first-Sunday rule"},
      {1987, kApril, 5, 2, true, "switch day 02:00, first-Sunday rule"},
      {1987, kApril, 6, 0, true, "day after the switch"},
      {1990, kApril, 1, 2, true, "switch on 1 April itself"},
      {1990, kApril, 1, 1, false, "1 April is the switch day, before 02:00"},
      {1992, kApril, 5, 2, true, "leap year: switch Sun 5 Apr 1992"},
      {1992, kApril, 4, 12, false, "leap year: the Saturday before"},
      {2036, kApril, 6, 2, true, "2036, a leap year, switch Sun 6 Apr"},
      {2036, kApril, 5, 23, false, "2036, the day before"},
      // Before 1987: the last Sunday of April.
      {1986, kApril, 27, 1, false, "switch day 01:00, last-Sunday rule"},
      {1986, kApril, 27, 2, true, "switch day 02:00, last-Sunday rule"},
      {1986, kApril, 6, 12, false, "first Sunday of April 1986 is not the switch"},
      {1986, kApril, 28, 0, true, "day after the last-Sunday switch"},
      {1986, kApril, 30, 23, true, "last hour of April 1986"},
      {1976, kApril, 25, 2, true, "leap year, last Sunday of April 1976"},
      {1976, kApril, 24, 23, false, "leap year, day before"},
      {1970, kApril, 26, 2, true, "first year, last Sunday of April 1970"},
      {1972, kApril, 29, 12, false, "leap year whose last Sunday is 30 April: the day before"},
      {1972, kApril, 30, 2, true, "leap year whose last Sunday is 30 April: the switch"},
      // October: the last Sunday, in force until 01:59.
      {1987, kOctober, 24, 23, true, "day before the October switch"},
      {1987, kOctober, 25, 0, true, "switch day 00:00"},
      {1987, kOctober, 25, 1, true, "switch day 01:00"},
      {1987, kOctober, 25, 2, false, "switch day 02:00"},
      {1987, kOctober, 26, 0, false, "day after"},
      {1987, kOctober, 31, 23, false, "last hour of October"},
      {2037, kOctober, 25, 1, true, "last switch day in range, 01:00"},
      {2037, kOctober, 25, 2, false, "last switch day in range, 02:00"},
      {1992, kOctober, 25, 1, true, "leap year, last Sunday of October 1992"},
      {1992, kOctober, 26, 1, false, "leap year, Monday after"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    // The hour comes first and the year last. All three are ints, so swapped arguments would still
    // compile.
    EXPECT_EQ(InDaylightPeriod(c.hour, DayOfYear(c.year, c.month, c.day), c.year), c.expected);
  }
}

// The last valid day number is 364 in a common year and 365 in a leap year, so 365 is tried with
// 1990 and 366 with 1992. The answer must be a plain false, not a failure.
TEST(InDaylightPeriod, DaysOutsideTheYearAreNeverInThePeriod) {
  EXPECT_FALSE(InDaylightPeriod(12, -1, 1990));
  EXPECT_FALSE(InDaylightPeriod(12, 365, 1990));
  EXPECT_FALSE(InDaylightPeriod(12, 366, 1992));
}

}  // namespace
}  // namespace timerules
