// The Linux side of the platform seam, against the machine's own zone files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "Calendar.h"
#include "Clock.h"
#include "LocalTime.h"
#include "PlatformPosix.h"

namespace timerules {
namespace {

const std::string kZones = "/usr/share/zoneinfo/";

// Stands for /etc/localtime: a zone that is neither UTC nor the TZ under
// test, so that a TZ kept by mistake shows.
const std::string kKolkata = kZones + "Asia/Kolkata";
constexpr ZoneSettings kKolkataZone{-19800, false};

class HostPlatformTest : public testing::Test {
 protected:
  void TearDown() override { unsetenv("TZ"); }

  static void SetTz(const char* tz) {
    if (tz == nullptr) {
      unsetenv("TZ");
    } else {
      setenv("TZ", tz, 1);
    }
  }
};

TEST_F(HostPlatformTest, SystemZoneAsWindowsWouldReportIt) {
  const struct {
    const char* tz;
    std::string systemZoneFile;
    ZoneSettings expected;
    const char* note;
  } kCases[] = {
      {"Asia/Tokyo", kKolkata, {-32400, false}, "daylight saving only in its history (1948-51)"},
      {":Asia/Tokyo", kKolkata, {-32400, false}, "leading colon"},
      {"America/New_York", kKolkata, {18000, true}, "installed zone with daylight saving"},
      {"/usr/share/zoneinfo/Asia/Kolkata", kZones + "UTC", kKolkataZone,
       "absolute path, half-hour offset"},
      {"Europe/Berlin", kKolkata, {-3600, true}, "east of UTC with daylight saving"},
      {"Australia/Sydney", kKolkata, {-36000, true}, "daylight saving over New Year"},
      {"America/Sao_Paulo", kKolkata, {10800, false}, "daylight saving abolished in 2019"},
      {"Europe/Dublin",
       kKolkata,
       {0, true},
       "winter time is a negative daylight period in the zone data"},
      {"Europe/London", kKolkata, {0, true}, "the same offsets with positive daylight saving"},
      {"Africa/Casablanca",
       kKolkata,
       {0, true},
       "UTC+1 but UTC+0 in Ramadan: the westernmost offset is standard"},
      {nullptr, kZones + "Europe/Dublin", {0, true}, "unset TZ, system zone Dublin"},
      {"JST", kKolkata, kKolkataZone, "names no installed zone"},
      {"J5T-9", kKolkata, kKolkataZone, "not a zone name either"},
      {"zone1970.tab", kKolkata, kKolkataZone, "a file that is no zone"},
      {"", kKolkata, kKolkataZone, "empty"},
      {nullptr, kKolkata, kKolkataZone, "unset"},
      {nullptr, "/nonexistent/localtime", {0, false}, "no system zone file at all: UTC"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    SetTz(c.tz);
    EXPECT_EQ(MakePosixPlatform(c.systemZoneFile)->SystemZone(), c.expected);
  }
}

// Zones beyond any there is read as UTC, as a system that cannot tell its
// zone does; zic makes them as readily as real ones.
TEST_F(HostPlatformTest, AZoneBeyondAnyThereIsFallsBackToUtc) {
  const std::string folder = testing::TempDir() + "/horvande-zic";
  const std::string source = folder + ".zones";
  {
    std::FILE* file = std::fopen(source.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("Zone West30 -30:00 - W30\nZone East30 30:00 - E30\nZone West26 -26:00 - W26\n",
               file);
    std::fclose(file);
  }
  ASSERT_EQ(std::system(("PATH=$PATH:/usr/sbin zic -d '" + folder + "' '" + source + "'").c_str()),
            0);
  const struct {
    const char* zone;
    ZoneSettings expected;
  } kCases[] = {
      {"West30", {0, false}},
      {"East30", {0, false}},
      {"West26", {26 * kSecondsPerHour, false}},  // the widest offset still kept
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.zone);
    SetTz((folder + "/" + c.zone).c_str());
    EXPECT_EQ(MakePosixPlatform(kKolkata)->SystemZone(), c.expected);
  }
}

// Seconds since 1970 of a wall-clock reading, read as if it were UTC: two
// readings of the same zone compare by their difference.
long long WallSeconds(int year, int month, int day, int hour, int minute, int second) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  return static_cast<long long>(timegm(&fields));
}

long long WallSeconds(const ClockReading& c) {
  return WallSeconds(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

// The wall clock now in `zoneFile`, from the C library directly.
long long WallClockIn(const std::string& zoneFile) {
  setenv("TZ", (":" + zoneFile).c_str(), 1);
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return WallSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

// The tool's clock reading follows the zone in use, and its value gives the
// same wall clock back through the tool's own rules, on any day of the year.
TEST_F(HostPlatformTest, TheClockFollowsTheZoneInUse) {
  const struct {
    const char* tz;
    std::string zoneFile;  // where the wall clock must come from
  } kCases[] = {
      {"Asia/Tokyo", kZones + "Asia/Tokyo"},
      {"America/New_York", kZones + "America/New_York"},
      {"Europe/Dublin", kZones + "Europe/Dublin"},
      {"J5T-9", kKolkata},
      {"JST-9", kZones + "Asia/Tokyo"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tz);
    const std::unique_ptr<Platform> platform = MakePosixPlatform(kKolkata);
    UsePlatform(*platform);
    SetTz(c.tz);
    LoadZoneSettings();
    const ClockReading reading = platform->LocalClock();
    const std::int32_t value = CurrentValue();
    const char* tz = std::getenv("TZ");
    ASSERT_NE(tz, nullptr);  // loading the zone always leaves one in TZ
    const std::string tzInUse = tz;
    EXPECT_NEAR(static_cast<double>(WallSeconds(reading)),
                static_cast<double>(WallClockIn(c.zoneFile)), 2.0);
    setenv("TZ", tzInUse.c_str(), 1);
    UsePlatform(HostPlatform());

    // The tool's daylight rule is not the zone's own, so the value may be an
    // hour off the true time; its breakdown must still be the wall clock,
    // but in the hour the rule skips or repeats, where it cannot be.
    const bool switchNight = (reading.month == 4 || reading.month == 10) && reading.hour <= 2;
    if (switchNight) continue;
    const long long now = std::time(nullptr);
    EXPECT_LE(std::llabs(value - now), kSecondsPerHour + 2);
    const std::optional<LocalTime> back = ValueToLocalTime(value);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(static_cast<double>(WallSeconds(ReadingOf(*back))),
                static_cast<double>(WallSeconds(reading)), 2.0);
  }
}

}  // namespace
}  // namespace timerules
