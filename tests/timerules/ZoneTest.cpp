/*
 * Checks how the time zone is chosen: first the reading of a TZ text by itself, then the load that
 * prefers such a text and otherwise falls back to the system's zone. The load returns nothing; it
 * leaves its result in shared settings, which the test reads back afterwards. Offsets are the
 * seconds to add to local time to reach UTC, so zones east of it are negative, as in JST-9.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "Zone.h"

namespace timerules {
namespace {

// Empty is distinct from a zero offset: UTC0 is a good short form and yields {0, false}.
constexpr std::optional<ZoneSettings> kNotShortForm = std::nullopt;

// The hour limit follows from 3600 seconds an hour: 596523 * 3600 = 2147482800 fits in 32 bits,
// 596524 * 3600 = 2147486400 does not.
TEST(ZoneFromTzText, ShortFormAndItsLimits) {
  const struct {
    const char* tz;
    std::optional<ZoneSettings> expected;
    const char* note;
  } kCases[] = {
      {"JST-9", ZoneSettings{-32400, false}, "UTC+9"},
      {"EST5EDT", ZoneSettings{18000, true}, "UTC-5 with a daylight name"},
      {"EST+5", ZoneSettings{18000, false}, "explicit plus sign"},
      {"UTC0", ZoneSettings{0, false}, "shortest accepted text"},
      {"abc-10xyz", ZoneSettings{-36000, true}, "lower-case letters count too"},
      {"IST-5:30", ZoneSettings{-18000, false}, "minutes after a colon are ignored"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", ZoneSettings{-3600, true}, "POSIX rules after the name"},
      {"EST5ED", ZoneSettings{18000, false}, "two-letter daylight name is none"},
      {"EST5E1T", ZoneSettings{18000, false}, "first letter not followed by two letters"},
      {"EST5:DT", ZoneSettings{18000, false}, "first letter found is D, then T and the end"},
      {"EST5:30EDT", ZoneSettings{18000, true}, "daylight name after the minutes"},
      {"ABC+0000000000005", ZoneSettings{18000, false}, "leading zeros do not overflow"},
      {"ABC-596523", ZoneSettings{-2147482800, false}, "most negative hours that fit"},
      {"ABC596523", ZoneSettings{2147482800, false}, "largest hours that fit"},
      {"ABC-596524", kNotShortForm, "hours whose seconds overflow 32 bits"},
      {"ABC-99999999", kNotShortForm, "far too many hours"},
      {"ABC99999999999999999999", kNotShortForm, "more digits than any integer holds"},
      {"JST", kNotShortForm, "too short"},
      {"J5T-9", kNotShortForm, "second character not a letter"},
      {"JST-", kNotShortForm, "sign without a digit"},
      {"JST+-9", kNotShortForm, "two signs"},
      {"JSTx9", kNotShortForm, "fourth character neither sign nor digit"},
      {"", kNotShortForm, "empty"},
      {"Asia/Tokyo", kNotShortForm, "a zone name is not the short form"},
      {":JST-9", kNotShortForm, "leading colon"},
      {"ＪＳＴ-9", kNotShortForm, "full-width letters are not ASCII letters"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(ZoneFromTzText(c.tz), c.expected) << "TZ=" << c.tz;
  }
}

TEST(LoadZoneSettings, ShortFormTzWinsAndOtherwiseTheSystemZone) {
  // Differs in both fields from what JST-9 yields, so a result shows which source it came from.
  const ZoneSettings system{-3600, true};
  const struct {
    std::optional<std::string> tz;
    ZoneSettings expected;
    // Checked besides the result, since a needless query would leave the settings right and go
    // unseen.
    int systemQueries;
    const char* note;
  } kCases[] = {
      {"JST-9", {-32400, false}, 0, "short form: the system is not asked"},
      {std::nullopt, system, 1, "TZ unset"},
      {"JST", system, 1, "too short for the short form"},
      {"J5T-9", system, 1, "not the short form"},
      {"Asia/Tokyo", system, 1, "zone names are the system's business"},
      {"ABC-99999999", system, 1, "overflowing hours"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    // New for each row, so the query count starts afresh and no TZ carries over.
    FakePlatform platform;
    platform.tz = c.tz;
    platform.systemZone = system;
    // Has to stand before the load, which takes TZ and the system zone from the platform in use.
    const PlatformInUse inUse(platform);
    LoadZoneSettings();
    EXPECT_EQ(CurrentZoneSettings(), c.expected);
    EXPECT_EQ(platform.systemZoneQueries, c.systemQueries);
  }
}

}  // namespace
}  // namespace timerules
