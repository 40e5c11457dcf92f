// A zone's own rules, read from its file, against the C library reading the
// same file: every zone installed here, at every switch and a second
// either side of it, and every month between; and a wall clock's reading
// back to its moment in a repeated and in a skipped hour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ZoneRules.h"
#include "ZoneRulesCheck.h"

namespace timerules {
namespace {

using reference::FileBytes;
using reference::FirstDifference;
using reference::InstalledZones;
using reference::kZones;
using reference::LibraryAt;
using reference::LibraryZone;
using reference::MomentsToCompare;
using reference::Shown;

// Checks the rules of the zone file at `path` against the C library's at
// every 30th day of the range and at each switch and a second either side;
// returns the moments checked.
int ExpectTheLibrarysClock(const std::filesystem::path& path) {
  const std::optional<ZoneRules> rules = ZoneRulesOfFile(FileBytes(path));
  EXPECT_TRUE(rules.has_value());
  if (!rules) return 0;
  const LibraryZone zone(":" + path.string());
  const std::vector<std::int64_t> moments = MomentsToCompare(*rules, 30 * std::int64_t{86400}, 1);
  const std::optional<std::int64_t> different = FirstDifference(*rules, moments);
  if (different) {
    const Shown expected = LibraryAt(*different);
    const ZoneSpan& got = rules->At(*different);
    ADD_FAILURE() << "at " << *different << ": " << got.name << " " << got.east << " "
                  << got.daylight << ", the C library " << expected.name << " " << expected.east
                  << " " << expected.daylight;
    return 0;
  }
  return static_cast<int>(moments.size());
}

TEST(ZoneRules, EveryInstalledZoneShowsWhatTheCLibraryShows) {
  const std::vector<std::string> zones = InstalledZones();
  if (zones.empty()) GTEST_SKIP() << "no zones under " << kZones;
  int checked = 0;
  for (const std::string& zone : zones) {
    SCOPED_TRACE(zone);
    checked += ExpectTheLibrarysClock(kZones / zone);
  }
  EXPECT_GT(checked, 100000);
}

// A zone made here, so that what is checked does not hang on the tzdata
// installed: its own switches and, in the slim form zic writes, the closing
// rule that follows them; a daylight period that sets the clock back (as
// Ireland's winter does); an offset changed with no daylight saving.
TEST(ZoneRules, AZoneMadeHereShowsWhatTheCLibraryShows) {
  if (std::system("command -v zic >/dev/null 2>&1") != 0) GTEST_SKIP() << "no zic";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("horvande-zones-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    std::ofstream source(folder / "zones.txt");
    source << "Rule North 1950 max - Mar lastSun 2:00 1:00 S\n"
              "Rule North 1950 max - Oct lastSun 2:00 0 -\n"
              "Rule Back 1971 max - Mar lastSun 1:00u 0 -\n"
              "Rule Back 1971 max - Oct lastSun 1:00u -1:00 -\n"
              "Zone Test/North 1:30 - LMT 1920\n"
              "                2:00 - +02 1960 Jun 1\n"
              "                3:00 - +03 1975\n"
              "                2:00 North +02/+03\n"
              "Zone Test/Back -0:25 - LMT 1916\n"
              "               1:00 Back IST/GMT\n";
  }
  for (const char* size : {"slim", "fat"}) {
    SCOPED_TRACE(size);
    const std::string made = "zic -b " + std::string(size) + " -d '" + folder.string() + "' '" +
                             (folder / "zones.txt").string() + "'";
    ASSERT_EQ(std::system(made.c_str()), 0) << made;
    for (const char* zone : {"Test/North", "Test/Back"}) {
      SCOPED_TRACE(zone);
      EXPECT_GT(ExpectTheLibrarysClock(folder / zone), 1000);
    }
  }
  std::filesystem::remove_all(folder);
}

// A clock's reading back to its moment, in the zone's spans: each second a
// reading names once is that second; in an hour that repeats, the earlier;
// in one that a switch skips, none.
TEST(ZoneRules, AWallClockReadingIsItsEarlierMomentOrNoneInASkippedHour) {
  const std::optional<ZoneRules> rules = ZoneRules::FromSpans({
      {INT64_MIN, -5 * 3600, false, "EST"},
      {1000000000, -4 * 3600, true, "EDT"},   // clocks go forward an hour
      {1010000000, -5 * 3600, false, "EST"},  // and back
      {1020000000, 9 * 3600, false, "JST"},   // a new offset, no daylight
  });
  ASSERT_TRUE(rules.has_value());
  struct Case {
    std::int64_t local;
    std::optional<std::int64_t> utc;
  };
  const std::int64_t forward = 1000000000 - 5 * 3600;  // the reading the switch skips from
  const std::int64_t back = 1010000000 - 4 * 3600;     // and the one it repeats to
  const std::int64_t jump = 1020000000 - 5 * 3600;
  for (const Case& c : std::vector<Case>{
           {forward - 1, 999999999},
           {forward, std::nullopt},
           {forward + 3599, std::nullopt},
           {forward + 3600, 1000000000},
           {back - 3601, 1009996399},
           {back - 3600, 1009996400},  // repeated: the earlier, on daylight time
           {back - 1, 1009999999},
           {back, 1010003600},
           {jump - 1, 1019999999},
           {jump, std::nullopt},  // fourteen hours skipped
           {jump + 14 * std::int64_t{3600}, 1020000000},
       }) {
    EXPECT_EQ(rules->UtcOf(c.local), c.utc) << c.local;
  }
  EXPECT_EQ(rules->At(999999999).name, "EST");
  EXPECT_EQ(rules->At(1000000000).name, "EDT");
  EXPECT_FALSE(ZoneRules::FromSpans({{0, 0, false, "UTC"}}).has_value());  // no start
}

// The closing rules of the POSIX TZ text, as zone files end in them.
TEST(ZoneRules, AClosingRuleGivesEachYearsSwitches) {
  struct Case {
    const char* rule;
    std::int64_t at;
    std::int32_t east;
    bool daylight;
  };
  for (const Case& c : std::vector<Case>{
           {"JST-9", 0, 9 * 3600, false},
           {"<+0330>-3:30", 0, 3 * 3600 + 1800, false},
           // 2023-03-12 02:00 EST is 07:00 UTC: daylight from then.
           {"EST5EDT,M3.2.0,M11.1.0", 1678604399, -5 * 3600, false},
           {"EST5EDT,M3.2.0,M11.1.0", 1678604400, -4 * 3600, true},
           // 2023-11-05 02:00 EDT is 06:00 UTC: standard time again.
           {"EST5EDT,M3.2.0,M11.1.0", 1699163999, -4 * 3600, true},
           {"EST5EDT,M3.2.0,M11.1.0", 1699164000, -5 * 3600, false},
           // The south: daylight from October to April, across the year's end.
           {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1673000000, 11 * 3600, true},
           {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1688000000, 10 * 3600, false},
           // A negative daylight period: the winter's clock is the daylight one.
           {"IST-1GMT0,M10.5.0,M3.5.0/1", 1673000000, 0, true},
           {"IST-1GMT0,M10.5.0,M3.5.0/1", 1688000000, 3600, false},
           // Daylight all year.
           {"EST5EDT,0/0,J365/25", 1688000000, -4 * 3600, true},
           {"EST5EDT,0/0,J365/25", 1673000000, -4 * 3600, true},
       }) {
    SCOPED_TRACE(std::string(c.rule) + " at " + std::to_string(c.at));
    const std::optional<std::vector<ZoneSpan>> spans = SpansOfRule(c.rule, INT64_MIN);
    ASSERT_TRUE(spans.has_value());
    const std::optional<ZoneRules> rules = ZoneRules::FromSpans(*spans);
    ASSERT_TRUE(rules.has_value());
    EXPECT_EQ(rules->At(c.at).east, c.east);
    EXPECT_EQ(rules->At(c.at).daylight, c.daylight);
  }
  for (const char* bad : {"", "J9", "EST", "EST5EDT,M3.2.0", "EST5EDT,M13.1.0,M11.1.0", "<+0330"}) {
    EXPECT_FALSE(SpansOfRule(bad, INT64_MIN).has_value()) << bad;
  }
}

}  // namespace
}  // namespace timerules
