/*
 * Checks the two steps from a 32-bit value to its printed date: ValueToLocalTime breaks the value
 * down in a given zone, or yields nothing, and LocalTimeText formats the fields. One table runs
 * both steps together, one test looks at the fields between them, and the last feeds hand-made
 * fields to the formatter alone. Zones are passed in as arguments, so no platform or loaded
 * setting is involved.
 */
#include <gtest/gtest.h>

#include <climits>

#include "LocalTime.h"

namespace timerules {
namespace {

constexpr ZoneSettings kUtcPlus9{-32400, false};
constexpr ZoneSettings kEst5Edt{18000, true};
constexpr const char* kNothing = nullptr;
// 596523 hours east of UTC, as far as a 32-bit offset reaches: TZ's short
// form gives it, and its local times run on to 2106.
constexpr ZoneSettings kFarEast{-2147482800, false};

// A missing local time becomes a marker that cannot be mistaken for a real text, since those end
// in a line feed. Both outcomes can then be compared as plain strings.
std::string ShownText(std::int32_t value, const ZoneSettings& zone) {
  const std::optional<LocalTime> time = ValueToLocalTime(value, zone);
  return time ? LocalTimeText(*time) : std::string("(nothing)");
}

// The breakdown subtracts the offset, then adds an hour if the standard time found lies in the
// daylight period. For 544604400 in UTC-5, taking off 18000 gives 02:00 on 5 April 1987, which is
// in the period, so 03:00 is shown. The added hour can also change the date: 1001304000 is 23:00
// on Sunday 23 September 2001 in standard time and shows as midnight on Monday. A value below the
// offset has no local time, as the difference would be negative.
TEST(ValueToLocalTime, TextsInFixedAndDaylightZones) {
  const struct {
    ZoneSettings zone;
    // The difference between value and offset can need all 32 bits unsigned: INT32_MAX less an
    // offset of INT32_MIN is 4294967295, which a signed 32-bit subtraction would overflow.
    std::int32_t value;
    const char* expected;  // without the line feed; kNothing for no local time
    const char* note;
  } kCases[] = {
      {kUtcPlus9, 0, "Thu Jan 01 09:00:00 1970", "epoch in UTC+9"},
      {kUtcPlus9, -32400, "Thu Jan 01 00:00:00 1970", "first representable moment"},
      {kUtcPlus9, -32401, kNothing, "one second before it"},
      {kUtcPlus9, -1, "Thu Jan 01 08:59:59 1970", "negative but after the offset"},
      {kUtcPlus9, INT32_MIN, kNothing, "smallest value"},
      {kUtcPlus9, INT32_MAX, "Tue Jan 19 12:14:07 2038", "largest value passes 2^31 unsigned"},
      {kUtcPlus9, 951782400, "Tue Feb 29 09:00:00 2000", "leap day of 2000"},
      {kUtcPlus9, 86399, "Fri Jan 02 08:59:59 1970", "day boundary in local time"},
      {kUtcPlus9, 1000000000, "Sun Sep 09 10:46:40 2001", "the billennium"},
      {kUtcPlus9, 63072000 - 32400 - 1, "Fri Dec 31 23:59:59 1971",
       "end of a four-year cycle's 2nd year"},
      {kUtcPlus9, 126230400 - 32400, "Tue Jan 01 00:00:00 1974", "start of the second cycle"},
      {kFarEast, 1960102800, "Mon Feb 29 12:00:00 2100", "2100 is a leap year: no century rule"},
      {kFarEast, 1960146000, "Tue Mar 01 00:00:00 2100", "and March follows its 29 February"},
      {kFarEast, 1986584399, "Sat Dec 31 23:59:59 2100", "its weekdays run on by the same rule"},
      {kFarEast, INT32_MAX, "Sun Feb 06 06:14:07 2106", "the last local time of all"},
      {kEst5Edt, 17999, kNothing, "UTC-5: before its first moment"},
      {kEst5Edt, 0, kNothing, "UTC-5: epoch itself has no local time"},
      {kEst5Edt, 18000, "Thu Jan 01 00:00:00 1970", "UTC-5: first moment"},
      {kEst5Edt, 544604399, "Sun Apr 05 01:59:59 1987", "last standard second, 1987 rule"},
      {kEst5Edt, 544604400, "Sun Apr 05 03:00:00 1987", "first daylight second, 1987 rule"},
      {kEst5Edt, 514969199, "Sun Apr 27 01:59:59 1986", "last standard second, 1986 rule"},
      {kEst5Edt, 514969200, "Sun Apr 27 03:00:00 1986", "first daylight second, 1986 rule"},
      {kEst5Edt, 562139999, "Sun Oct 25 01:59:59 1987", "October switch day, still daylight"},
      {kEst5Edt, 562140000, "Sun Oct 25 02:00:00 1987", "02:00 daylight"},
      {kEst5Edt, 562143599, "Sun Oct 25 02:59:59 1987", "last daylight second"},
      {kEst5Edt, 562143600, "Sun Oct 25 02:00:00 1987", "02:00 again in standard time"},
      {kEst5Edt, 1000000000, "Sat Sep 08 21:46:40 2001", "daylight in September"},
      {kEst5Edt, 544593600, "Sat Apr 04 23:00:00 1987",
       "23:00 standard on the Saturday of a switch stays standard"},
      {kEst5Edt, 1001304000, "Mon Sep 24 00:00:00 2001",
       "daylight hour carries 23:00 standard into the next day"},
      {{INT32_MIN, false},
       INT32_MAX,
       "Sun Feb 06 06:28:15 2106",
       "largest span, 2^32 - 1 s: 2100 counts as a leap year, a day behind Gregorian"},
      {{INT32_MAX, false}, INT32_MAX, "Thu Jan 01 00:00:00 1970", "offset equal to the value"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    // The null test has to come first, because building a std::string from a null pointer is
    // undefined.
    const std::string expected = c.expected ? std::string(c.expected) + "\n" : "(nothing)";
    EXPECT_EQ(ShownText(c.value, c.zone), expected);
  }
}

TEST(ValueToLocalTime, FillsEveryFieldLikeTm) {
  const std::optional<LocalTime> time = ValueToLocalTime(544604400, kEst5Edt);
  ASSERT_TRUE(time.has_value());
  // The order is second, minute, hour, day of month, month from 0, years since 1900, weekday from
  // Sunday as 0, day of year from 0, and the daylight flag. So this is 03:00:00 on 5 April 1987, a
  // Sunday, with day of year 90 + 5 - 1 = 94.
  const LocalTime expected{0, 0, 3, 5, 3, 87, 0, 94, 1};
  EXPECT_EQ(*time, expected);

  // The flag tells whether daylight time is in force at that moment, not whether the zone has it:
  // in January it is 0 although kEst5Edt observes daylight saving.
  const std::optional<LocalTime> winter = ValueToLocalTime(18000, kEst5Edt);
  ASSERT_TRUE(winter.has_value());
  EXPECT_EQ(winter->daylight, 0);
  EXPECT_EQ(winter->dayOfYear, 0);
  EXPECT_EQ(winter->weekday, 4);
}

// The formatter must cope with fields that no breakdown yields. Weekdays -1 and 7 and month 12 lie
// just outside the name tables and print as question marks. The year is the field plus 1900, so
// -1850 gives 50, padded with blanks to four places, and INT32_MAX gives 2147485547, a sum that
// must be made in a type wider than 32 bits.
TEST(LocalTimeText, PadsFieldsAndNamesOutOfRangeOnes) {
  const struct {
    LocalTime time;
    const char* expected;
    const char* note;
  } kCases[] = {
      {{5, 4, 3, 2, 0, 70, 5, 1, 0}, "Fri Jan 02 03:04:05 1970\n", "leading zeros, never blanks"},
      {{59, 59, 23, 31, 11, 138, 6, 364, 0}, "Sat Dec 31 23:59:59 2038\n", "largest usual fields"},
      {{0, 0, 0, 1, 12, 70, 7, 0, 0}, "??? ??? 01 00:00:00 1970\n", "names out of range"},
      {{0, 0, 0, 1, 0, -1850, -1, 0, 0},
       "??? Jan 01 00:00:00   50\n",
       "year right-aligned in four"},
      {{0, 0, 0, 1, 0, INT32_MAX, 0, 0, 0}, "Sun Jan 01 00:00:00 2147485547\n", "year beyond int"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(LocalTimeText(c.time), c.expected);
  }
}

}  // namespace
}  // namespace timerules
