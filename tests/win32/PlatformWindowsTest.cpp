// The Windows seam under Wine: the zone as GetTimeZoneInformation gives it,
// TZ from the C runtime's environment, and the clock. CTest runs this
// program with the host TZ it names in HORVANDE_EXPECTED_ZONE
// ("offset,daylight"), since Wine's zone follows the host's TZ.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Clock.h"
#include "Platform.h"
#include "PlatformWindows.h"
#include "Zone.h"

namespace timerules {
namespace {

TIME_ZONE_INFORMATION Zone(LONG bias, WORD daylightMonth, LONG daylightBias,
                           LONG standardBias = 0) {
  TIME_ZONE_INFORMATION zone{};
  zone.Bias = bias;
  zone.StandardBias = standardBias;
  zone.DaylightDate.wMonth = daylightMonth;
  zone.StandardDate.wMonth = daylightMonth == 0 ? 0 : 11;
  zone.DaylightBias = daylightBias;
  return zone;
}

TEST(ZoneFromTimeZoneInformation, ReadsBiasAndDaylightDate) {
  const struct {
    TIME_ZONE_INFORMATION zone;
    ZoneSettings expected;
    const char* note;
  } kCases[] = {
      {Zone(-540, 0, 0), {-32400, false}, "Tokyo: no daylight date"},
      {Zone(300, 3, -60), {18000, true}, "New York"},
      {Zone(0, 3, -60), {0, true}, "London"},
      {Zone(-570, 10, -60), {-34200, true}, "Adelaide, half an hour"},
      {Zone(180, 0, -60), {10800, false}, "a daylight bias without a date"},
      {Zone(-60, 3, 0), {-3600, false}, "a daylight date that moves nothing"},
      {Zone(-540, 0, 0, -60), {-36000, false}, "a standard bias moves standard time"},
      {Zone(300, 3, -60, 30), {19800, true}, "and counts with daylight saving too"},
      {Zone(LONG_MAX, 0, 0), {2147483647, false}, "a broken bias is held, not overflowed"},
      {Zone(LONG_MIN, 0, 0), {-2147483647 - 1, false}, "and at the other end"},
      {Zone(LONG_MAX, 0, 0, LONG_MAX), {2147483647, false}, "two broken biases, no overflow"},
      {Zone(LONG_MIN, 0, 0, LONG_MIN), {-2147483647 - 1, false}, "nor at the other end"},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(ZoneFromTimeZoneInformation(row.zone), row.expected) << row.note;
  }
}

// What CTest says Wine's zone is: "offset,daylight".
ZoneSettings ExpectedSystemZone() {
  const char* expected = std::getenv("HORVANDE_EXPECTED_ZONE");
  if (expected == nullptr) return ZoneSettings{};
  const std::string text(expected);
  const auto comma = text.find(',');
  return ZoneSettings{std::stoi(text.substr(0, comma)), text.substr(comma + 1) == "1"};
}

TEST(WindowsPlatform, SystemZoneIsWinesZone) {
  if (std::getenv("HORVANDE_EXPECTED_ZONE") == nullptr) GTEST_SKIP() << "no zone named";
  EXPECT_EQ(HostPlatform().SystemZone(), ExpectedSystemZone());
  // A TZ that is not of the short form leaves the zone to the system.
  UsePlatform(HostPlatform());
  LoadZoneSettings();
  EXPECT_EQ(CurrentZoneSettings(), ExpectedSystemZone());
}

TEST(WindowsPlatform, TzComesFromTheRuntimesEnvironment) {
  const char* before = std::getenv("TZ");
  const std::string saved = before != nullptr ? before : "";
  ASSERT_EQ(_putenv("TZ=JST-9"), 0);
  EXPECT_EQ(HostPlatform().TzVariable(), std::optional<std::string>("JST-9"));
  UsePlatform(HostPlatform());
  LoadZoneSettings();
  EXPECT_EQ(CurrentZoneSettings(), (ZoneSettings{-32400, false}));
  ASSERT_EQ(_putenv("TZ="), 0);  // removes it
  EXPECT_EQ(HostPlatform().TzVariable(), std::nullopt);
  _putenv(("TZ=" + saved).c_str());
}

// The local clock, read back through the rules in Wine's zone, is now.
TEST(WindowsPlatform, ClockIsTheLocalWallClock) {
  if (std::getenv("HORVANDE_EXPECTED_ZONE") == nullptr) GTEST_SKIP() << "no zone named";
  const ZoneSettings zone = ExpectedSystemZone();
  if (zone.daylight) GTEST_SKIP() << "the fixed daylight rule need not match the host's";
  const ClockReading clock = HostPlatform().LocalClock();
  const long long now = static_cast<long long>(std::time(nullptr));
  const long long read = ValueFromClock(clock, zone);
  EXPECT_LE(std::llabs(read - now), 2) << clock.year << "-" << clock.month << "-" << clock.day
                                       << " " << clock.hour << ":" << clock.minute;
}

}  // namespace
}  // namespace timerules
