// The Linux side of the platform seam, against zone files made for it with
// zic and the C library reading the same files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "Calendar.h"
#include "Clock.h"
#include "LocalTime.h"
#include "PlatformPosix.h"

namespace timerules {
namespace {

// Zones made for these tests with zic, from the rules below, so that what
// they expect holds whatever the machine's zone data says of real zones
// this year. Each is shaped like a real zone the seam must read right, and
// keeps its shape for every year to come ("max").
constexpr const char* kZoneRules = R"(
Zone East530 5:30 - IST
Zone Utc 0 - UTC
Rule Once 1948 1951 - May Sat>=1 24:00 1:00 D
Rule Once 1948 1951 - Sep Sat>=8 25:00 0 S
Zone East9Once 9:00 Once J%sT
Rule North 2007 max - Mar Sun>=8 2:00 1:00 D
Rule North 2007 max - Nov Sun>=1 2:00 0 S
Zone West5 -5:00 North E%sT
Rule Central 1981 max - Mar lastSun 1:00u 1:00 S
Rule Central 1996 max - Oct lastSun 1:00u 0 -
Zone East1 1:00 Central CE%sT
Rule South 2008 max - Apr Sun>=1 2:00s 0 S
Rule South 2008 max - Oct Sun>=1 2:00s 1:00 D
Zone East10 10:00 South AE%sT
Rule Ended 2008 2018 - Nov Sun>=1 0:00 1:00 -
Rule Ended 2009 2019 - Feb Sun>=15 0:00 0 -
Zone West3Ended -3:00 Ended -03/-02
Rule Winter 1981 max - Mar lastSun 1:00u 0 -
Rule Winter 1996 max - Oct lastSun 1:00u -1:00 -
Zone Irish 1:00 Winter IST/GMT
Rule Summer 1981 max - Mar lastSun 1:00u 1:00 BST
Rule Summer 1996 max - Oct lastSun 1:00u 0 GMT
Zone British 0:00 Summer %s
Rule Fast 2000 max - Mar 1 2:00 -1:00 -
Rule Fast 2000 max - Apr 1 2:00 0 -
Zone Fasting 1:00 Fast +01/+00
Zone West30 -30:00 - W30
Zone East30 30:00 - E30
Zone West26 -26:00 - W26
)";

// The folder of the zones above, made once for the whole run, and removed
// at its end.
class MadeZoneFolder {
 public:
  MadeZoneFolder() {
    // A folder of this process's own: CTest runs each test of this file in
    // a process of its own, side by side, and each makes the zones.
    const std::string made = testing::TempDir() + "/horvande-zic-" + std::to_string(getpid());
    const std::string source = made + ".zones";
    std::FILE* file = std::fopen(source.c_str(), "w");
    if (file == nullptr) return;
    std::fputs(kZoneRules, file);
    std::fclose(file);
    const std::string zic = "PATH=$PATH:/usr/sbin zic -d '" + made + "' '" + source + "'";
    const bool madeThem = std::system(zic.c_str()) == 0;
    std::remove(source.c_str());
    if (!madeThem) return;
    // A file in the zone folder that is no zone, as zone1970.tab is.
    file = std::fopen((made + "/zone.tab").c_str(), "w");
    if (file == nullptr) return;
    std::fputs("# code\tcoordinates\tTZ\n", file);
    std::fclose(file);
    folder_ = made;
  }
  ~MadeZoneFolder() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  MadeZoneFolder(const MadeZoneFolder&) = delete;
  MadeZoneFolder& operator=(const MadeZoneFolder&) = delete;

  const std::string& Path() const { return folder_; }

 private:
  std::string folder_;  // empty where the zones could not be made
};

const std::string& MadeZones() {
  static const MadeZoneFolder folder;
  return folder.Path();
}

std::string Made(const char* zone) { return MadeZones() + "/" + zone; }

// Stands for /etc/localtime: a zone that is neither UTC nor the TZ under
// test, so that a TZ kept by mistake shows.
constexpr ZoneSettings kSystemStandIn{-19800, false};

class HostPlatformTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(MadeZones().empty()) << "zic could not make the test zones";
    // Names without a slash in front are looked up in the made zones, by
    // the seam and by the C library alike.
    setenv("TZDIR", MadeZones().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TZ");
    unsetenv("TZDIR");
  }

  static void SetTz(const std::string* tz) {
    if (tz == nullptr) {
      unsetenv("TZ");
    } else {
      setenv("TZ", tz->c_str(), 1);
    }
  }
};

TEST_F(HostPlatformTest, SystemZoneAsWindowsWouldReportIt) {
  const std::string unset = "(unset)";
  const struct {
    std::string tz;
    std::string systemZoneFile;
    ZoneSettings expected;
    const char* note;
  } kCases[] = {
      {"East9Once", Made("East530"), {-32400, false}, "daylight saving only in its history"},
      {":East9Once", Made("East530"), {-32400, false}, "leading colon"},
      {"West5", Made("East530"), {18000, true}, "installed zone with daylight saving"},
      {Made("East530"), Made("Utc"), kSystemStandIn, "absolute path, half-hour offset"},
      {"East1", Made("East530"), {-3600, true}, "east of UTC with daylight saving"},
      {"East10", Made("East530"), {-36000, true}, "daylight saving over New Year"},
      {"West3Ended", Made("East530"), {10800, false}, "daylight saving that has ended"},
      {"Irish",
       Made("East530"),
       {0, true},
       "winter time is a negative daylight period in the zone data"},
      {"British", Made("East530"), {0, true}, "the same offsets with positive daylight saving"},
      {"Fasting",
       Made("East530"),
       {0, true},
       "UTC+1 but UTC+0 for a month: the westernmost offset is standard"},
      {unset, Made("Irish"), {0, true}, "unset TZ, system zone with negative daylight saving"},
      {"JST", Made("East530"), kSystemStandIn, "names no installed zone"},
      {"J5T-9", Made("East530"), kSystemStandIn, "not a zone name either"},
      {"zone.tab", Made("East530"), kSystemStandIn, "a file that is no zone"},
      {"", Made("East530"), kSystemStandIn, "empty"},
      {unset, Made("East530"), kSystemStandIn, "unset"},
      {unset, "/nonexistent/localtime", {0, false}, "no system zone file at all: UTC"},
      // Zones beyond any there is read as UTC, as a system that cannot tell
      // its zone does.
      {"West30", Made("East530"), {0, false}, "30 hours west"},
      {"East30", Made("East530"), {0, false}, "30 hours east"},
      {"West26", Made("East530"), {26 * kSecondsPerHour, false}, "the widest offset still kept"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    SetTz(c.tz == unset ? nullptr : &c.tz);
    EXPECT_EQ(MakePosixPlatform(c.systemZoneFile)->SystemZone(), c.expected);
  }
}

// The zone data's own names, whose offsets are fixed by what they are.
TEST_F(HostPlatformTest, TheInstalledZonesAreFound) {
  unsetenv("TZDIR");
  for (const std::string tz : {"Etc/GMT-9", ":Etc/GMT-9", "/usr/share/zoneinfo/Etc/GMT-9"}) {
    SCOPED_TRACE(tz);
    SetTz(&tz);
    EXPECT_EQ(MakePosixPlatform(Made("East530"))->SystemZone(), (ZoneSettings{-32400, false}));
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
      {"East9Once", Made("East9Once")}, {"West5", Made("West5")},     {"Irish", Made("Irish")},
      {"J5T-9", Made("East530")},       {"JST-9", Made("East9Once")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tz);
    const std::unique_ptr<Platform> platform = MakePosixPlatform(Made("East530"));
    UsePlatform(*platform);
    setenv("TZ", c.tz, 1);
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
