#include <gtest/gtest.h>

#include <ctime>

#include "Calendar.h"

namespace timerules {
namespace {

// The calendar against the C library's, over every year where the two agree
// (the tool has no century rule, so it parts from Gregorian after 2099).
TEST(Calendar, DaysAndWeekdaysMatchTheCLibraryFrom1901To2099) {
  for (int year = 1901; year <= 2099; ++year) {
    SCOPED_TRACE(year);
    std::tm jan1{};
    jan1.tm_year = year - 1900;
    jan1.tm_mday = 1;
    const std::time_t t = timegm(&jan1);
    EXPECT_EQ(DaysFromEpochToYear(year), t / 86400);
    EXPECT_EQ(WeekdayOfDay(DaysFromEpochToYear(year)), jan1.tm_wday);
    EXPECT_EQ(DaysInYear(year), (year % 4 == 0) ? 366 : 365);
  }
}

TEST(Calendar, MonthAndDayOfYearWalksEveryDay) {
  for (const bool leap : {false, true}) {
    SCOPED_TRACE(leap ? "leap year" : "common year");
    std::tm day{};
    day.tm_year = leap ? 72 : 71;
    day.tm_mday = 1;
    for (int dayOfYear = 0; dayOfYear < (leap ? 366 : 365); ++dayOfYear) {
      std::tm expected = day;
      expected.tm_mday = 1 + dayOfYear;
      timegm(&expected);  // normalises month and day of month
      const MonthAndDay got = MonthAndDayOfYear(dayOfYear, leap);
      ASSERT_EQ(got.month, expected.tm_mon) << "day " << dayOfYear;
      ASSERT_EQ(got.dayOfMonth, expected.tm_mday) << "day " << dayOfYear;
      ASSERT_EQ(DaysBeforeMonth(got.month, leap) + got.dayOfMonth - 1, dayOfYear);
    }
  }
}

TEST(Calendar, NegativeDaysStillLandOnTheRightWeekday) {
  EXPECT_EQ(WeekdayOfDay(0), kThursday);
  EXPECT_EQ(WeekdayOfDay(-1), kWednesday);
  EXPECT_EQ(WeekdayOfDay(-7), kThursday);
  EXPECT_EQ(DaysFromEpochToYear(1969), -365);
  EXPECT_EQ(DaysFromEpochToYear(1968), -731);
}

}  // namespace
}  // namespace timerules
