#include <gtest/gtest.h>

#include <ctime>

#include "Calendar.h"

namespace timerules {
namespace {

#ifdef _WIN32
// Microsoft's C runtime has the same function under another name, and for
// no year before 1970.
std::time_t timegm(std::tm* time) { return _mkgmtime64(time); }
constexpr int kFirstYearOfTheCLibrary = 1970;
#else
constexpr int kFirstYearOfTheCLibrary = 1901;
#endif

// The calendar against the C library's, over every year where the two agree
// (the tool has no century rule, so it parts from Gregorian after 2099).
TEST(Calendar, DaysAndWeekdaysMatchTheCLibraryTo2099) {
  for (int year = kFirstYearOfTheCLibrary; year <= 2099; ++year) {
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

TEST(Calendar, MonthAndDayOfYearOfKnownDates) {
  const struct {
    int dayOfYear;
    bool leap;
    int month;
    int dayOfMonth;
    const char* note;
  } kCases[] = {
      {0, false, kJanuary, 1, "first day"},
      {30, false, kJanuary, 31, "last of January"},
      {31, false, kFebruary, 1, "first of February"},
      {58, false, kFebruary, 28, "last of February, common year"},
      {59, false, kMarch, 1, "1 March, common year"},
      {58, true, kFebruary, 28, "28 February, leap year"},
      {59, true, kFebruary, 29, "leap day"},
      {60, true, kMarch, 1, "1 March, leap year"},
      {119, false, kApril, 30, "last of April, common year"},
      {120, true, kApril, 30, "last of April, leap year"},
      {251, true, kSeptember, 8, "8 September 2000"},
      {297, false, kOctober, 25, "25 October 1987"},
      {334, false, kDecember, 1, "first of December"},
      {364, false, kDecember, 31, "last day, common year"},
      {364, true, kDecember, 30, "30 December, leap year"},
      {365, true, kDecember, 31, "last day, leap year"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    const MonthAndDay got = MonthAndDayOfYear(c.dayOfYear, c.leap);
    EXPECT_EQ(got.month, c.month);
    EXPECT_EQ(got.dayOfMonth, c.dayOfMonth);
  }
}

// Every day of a common and a leap year against the C library's calendar.
TEST(Calendar, MonthAndDayOfYearWalksEveryDay) {
  for (const int year : {1971, 1972}) {
    SCOPED_TRACE(year);
    const bool leap = year % 4 == 0;
    for (int dayOfYear = 0; dayOfYear < (leap ? 366 : 365); ++dayOfYear) {
      const std::time_t t =
          (static_cast<std::time_t>(DaysFromEpochToYear(year)) + dayOfYear) * 86400;
      std::tm expected{};
      gmtime_r(&t, &expected);
      const MonthAndDay got = MonthAndDayOfYear(dayOfYear, leap);
      ASSERT_EQ(got.month, expected.tm_mon) << "day " << dayOfYear;
      ASSERT_EQ(got.dayOfMonth, expected.tm_mday) << "day " << dayOfYear;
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
// Every day of the 32-bit range and well beyond, to its date and back.
TEST(Calendar, DateOfDayIsDaysFromEpochTurnedAround) {
  for (std::int64_t days = -800000; days <= 800000; ++days) {
    const CalendarDate date = DateOfDay(days);
    ASSERT_GE(date.month, 1);
    ASSERT_LE(date.month, 12);
    ASSERT_EQ(DaysFromEpoch(date.year, date.month, date.dayOfMonth), days) << days;
  }
  EXPECT_EQ(DateOfDay(-1).year, 1969);
  EXPECT_EQ(DateOfDay(-1).dayOfMonth, 31);
}

}  // namespace timerules
