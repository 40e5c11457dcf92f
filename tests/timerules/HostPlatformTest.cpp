// The Linux side of the platform seam, against the machine's own zone files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Clock.h"
#include "Platform.h"

namespace timerules {
namespace {

class HostPlatformTest : public testing::Test {
 protected:
  void SetUp() override { UsePlatform(HostPlatform()); }
  void TearDown() override { unsetenv("TZ"); }

  static void SetTz(const char* tz) {
    if (tz == nullptr) {
      unsetenv("TZ");
    } else {
      setenv("TZ", tz, 1);
    }
  }

  // The system default zone, as the C library sees it with TZ unset: its
  // offset in January and July, whichever is standard time.
  static ZoneSettings DefaultZone() {
    unsetenv("TZ");
    tzset();
    ZoneSettings zone;
    const std::time_t now = std::time(nullptr);
    for (const std::time_t t : {now, now + 182 * 86400}) {
      std::tm local{};
      localtime_r(&t, &local);
      if (local.tm_isdst > 0) {
        zone.daylight = true;
      } else {
        zone.offset = static_cast<std::int32_t>(-local.tm_gmtoff);
      }
    }
    return zone;
  }
};

TEST_F(HostPlatformTest, SystemZoneFromAnInstalledZoneOrTheDefault) {
  const ZoneSettings fallback = DefaultZone();
  const struct {
    const char* tz;
    ZoneSettings expected;
    const char* note;
  } kCases[] = {
      {"Asia/Tokyo", {-32400, false}, "daylight saving only in its history (1948-51)"},
      {":Asia/Tokyo", {-32400, false}, "leading colon"},
      {"America/New_York", {18000, true}, "installed zone with daylight saving"},
      {"/usr/share/zoneinfo/Asia/Kolkata", {-19800, false}, "absolute path, half-hour offset"},
      {"Europe/Berlin", {-3600, true}, "east of UTC with daylight saving"},
      {"Australia/Sydney", {-36000, true}, "daylight saving over New Year"},
      {"America/Sao_Paulo", {10800, false}, "daylight saving abolished in 2019"},
      {"JST", fallback, "names no installed zone"},
      {"J5T-9", fallback, "not a zone name either"},
      {"zone1970.tab", fallback, "a file that is no zone"},
      {"", fallback, "empty"},
      {nullptr, fallback, "unset"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    SetTz(c.tz);
    EXPECT_EQ(HostPlatform().SystemZone(), c.expected);
  }
}

TEST_F(HostPlatformTest, TheClockFollowsTheZoneInUse) {
  // December and January have no daylight saving under the tool's rule, so
  // there the clock and the zone must give back the time itself; elsewhere
  // only zones without daylight saving are compared.
  std::tm utcNow{};
  const std::time_t now = std::time(nullptr);
  gmtime_r(&now, &utcNow);
  const bool winter = utcNow.tm_mon == 11 || utcNow.tm_mon == 0;
  for (const char* tz : {"JST-9", "Asia/Tokyo", "America/New_York", "J5T-9", "UTC0"}) {
    SCOPED_TRACE(tz);
    SetTz(tz);
    LoadZoneSettings();
    if (CurrentZoneSettings().daylight && !winter) continue;
    const std::int32_t value = CurrentValue();
    EXPECT_NEAR(static_cast<double>(value), static_cast<double>(std::time(nullptr)), 2.0);
  }
}

}  // namespace
}  // namespace timerules
