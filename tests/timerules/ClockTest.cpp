/*
 * Checks how a wall-clock reading becomes a 32-bit count of seconds since 1970, in a fixed zone
 * and in one with daylight saving. Tables pin single readings and the edges of the range, and a
 * sweep sends values through ValueToLocalTime and back. These tests pass the zone as an argument.
 * The last one goes through the active platform instead, so its TZ text has to be loaded before
 * the clock is converted.
 */
#include <gtest/gtest.h>

#include "Clock.h"
#include "FakePlatform.h"
#include "LocalTime.h"

namespace timerules {
namespace {

// The offset is what must be added to local time to reach UTC, so zones to the east are negative:
// 09:00:01 on 1 January 1970 gives 32401 - 32400 = 1.
constexpr ZoneSettings kUtcPlus9{-32400, false};
constexpr ZoneSettings kEst5Edt{18000, true};

// A reading in the skipped hour does not survive the round trip. 02:30 on 5 April 1987 gives
// 544602600, half an hour before the switch at 544604400, and that value breaks down to 01:30
// standard time.
TEST(ValueFromClock, ReadingsAcrossTheRange) {
  const struct {
    ClockReading clock;
    ZoneSettings zone;
    // -1 means no usable value, and a count of exactly 0 gets it too.
    std::int32_t expected;
    const char* note;
  } kCases[] = {
      {{2002, 8, 27, 10, 38, 14}, kUtcPlus9, 1030412294, "an ordinary reading"},
      {{1970, 1, 1, 9, 0, 0}, kUtcPlus9, -1, "value 0 is not positive"},
      {{1970, 1, 1, 9, 0, 1}, kUtcPlus9, 1, "first positive value"},
      {{2038, 1, 19, 12, 14, 7}, kUtcPlus9, 2147483647, "largest value"},
      {{2038, 1, 19, 12, 14, 8}, kUtcPlus9, -1, "one second past the largest value"},
      {{2038, 12, 31, 23, 59, 59}, kUtcPlus9, -1, "end of 2038 is beyond 32 bits"},
      {{1969, 12, 31, 23, 59, 59}, kUtcPlus9, -1, "year before 1970"},
      {{2039, 1, 1, 0, 0, 0}, kUtcPlus9, -1, "year after 2038"},
      {{2000, 2, 29, 9, 0, 0}, kUtcPlus9, 951782400, "leap day"},
      {{2000, 3, 1, 9, 0, 0}, kUtcPlus9, 951868800, "day after a leap day"},
      {{1972, 1, 1, 0, 0, 0}, {0, false}, 63072000, "January of a leap year"},
      {{1987, 4, 5, 1, 59, 59}, kEst5Edt, 544604399, "standard time before the switch"},
      {{1987, 4, 5, 3, 0, 0}, kEst5Edt, 544604400, "daylight time after the switch"},
      {{1987, 4, 5, 2, 30, 0}, kEst5Edt, 544602600, "the skipped hour counts as daylight"},
      {{1986, 4, 27, 3, 0, 0}, kEst5Edt, 514969200, "daylight, last-Sunday rule"},
      {{1987, 10, 25, 1, 30, 0}, kEst5Edt, 562138200, "last daylight hour before the switch"},
      {{1987, 10, 25, 2, 30, 0},
       kEst5Edt,
       562145400,
       "02:xx is shown twice; a reading of it is the second, standard-time pass"},
      {{2001, 9, 8, 21, 46, 40}, kEst5Edt, 1000000000, "daylight in September"},
      {{2001, 13, 1, 0, 0, 0}, kUtcPlus9, -1, "impossible month"},
      {{2001, 0, 1, 0, 0, 0}, kUtcPlus9, -1, "month zero"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(ValueFromClock(c.clock, c.zone), c.expected);
  }
}

// Whenever the clock shows a time that the breakdown produces, the clock gives
// the value back: the two conversions are inverses outside the repeated hour.
TEST(ValueFromClock, InvertsTheBreakdownHourByHour) {
  for (const ZoneSettings zone : {kUtcPlus9, kEst5Edt}) {
    // The stride is one second short of an hour, so the minute and second drift through the hour
    // as the sweep advances. The counter is 64 bits wide because the last step goes past
    // INT32_MAX. The start lies above both zones' offsets, so a local time exists for every
    // sample.
    for (std::int64_t v = 86400; v <= INT32_MAX; v += 3599) {
      const auto value = static_cast<std::int32_t>(v);
      const std::optional<LocalTime> time = ValueToLocalTime(value, zone);
      ASSERT_TRUE(time.has_value());
      // On October's switch day the wall clock shows 02:xx twice; a reading
      // of 02:xx means the second, standard-time pass.
      const bool octoberSwitchDay = time->month == 9 && time->weekday == 0 && time->dayOfMonth > 24;
      // The first pass cannot be inverted: 562140000 shows 02:00 daylight time, but that reading
      // gives 562143600, an hour later. Months count from 0 here, and the last Sunday of a 31-day
      // month falls on the 25th or later.
      if (zone.daylight && octoberSwitchDay && time->hour == 2 && time->daylight == 1) continue;
      ASSERT_EQ(ValueFromClock(ReadingOf(*time), zone), value) << LocalTimeText(*time);
    }
  }
}

// The way back for --to-value, where a zone's local times reach 2106.
TEST(ValueOfLocalReading, ReadingsUpToTheLastYear) {
  constexpr ZoneSettings kFarEast{-2147482800, false};  // 596523 hours east
  const struct {
    ClockReading reading;
    ZoneSettings zone;
    // An empty optional marks failure here, not -1, because negative results are valid: midnight
    // on 1 January 1970 in UTC+9 is -32400.
    std::optional<std::int32_t> expected;
    const char* note;
  } kCases[] = {
      {{2106, 2, 6, 6, 14, 7}, kFarEast, INT32_MAX, "the last reading of all"},
      {{2106, 2, 6, 6, 14, 8}, kFarEast, std::nullopt, "one second on"},
      {{2100, 2, 29, 12, 0, 0}, kFarEast, 1960102800, "2100 is a leap year"},
      {{2107, 1, 1, 0, 0, 0}, kFarEast, std::nullopt, "past the last year"},
      {{1970, 1, 1, 0, 0, 0}, kUtcPlus9, -32400, "the first reading"},
      {{1969, 12, 31, 23, 59, 59}, kUtcPlus9, std::nullopt, "before it"},
      {{2001, 2, 29, 0, 0, 0}, kUtcPlus9, std::nullopt, "no 29 February in 2001"},
      {{1987, 10, 25, 2, 30, 0}, kEst5Edt, 562145400, "the repeated hour: its standard pass"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(ValueOfLocalReading(c.reading, c.zone), c.expected);
  }
}

TEST(CurrentValue, ReadsTheActivePlatformsClock) {
  FakePlatform platform;
  platform.tz = "JST-9";
  platform.clock = {2002, 8, 27, 10, 38, 14};
  // The fake must be active before LoadZoneSettings, which takes the zone from the active
  // platform. Being declared after the fake, this guard is destroyed first, so the host platform
  // is back before the fake goes away.
  const PlatformInUse inUse(platform);
  LoadZoneSettings();
  EXPECT_EQ(CurrentValue(), 1030412294);
  // The zone stays loaded while the clock is read anew on each call, so the second value follows
  // without another load.
  platform.clock = {2037, 1, 1, 0, 0, 0};
  EXPECT_EQ(CurrentValue(), 2114348400);
}

}  // namespace
}  // namespace timerules
