// verify_timerules: the time rules against the C library's own zone code.
//
//   verify_timerules                        sampled check of every zone
//   verify_timerules --zone NAME FROM TO    every value FROM..TO in one zone
//   verify_timerules --zones                the zone names
//
// The sampled check covers a prime stride through the whole range, both ends
// of it, every second within two hours of every daylight switch 1970-2038,
// and the clock conversion for every hour 1970-2038 and every second around
// each switch. Prints the first mismatches; exits 1 if there was any.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "Clock.h"
#include "LibcReference.h"

namespace {

using timerules::ClockReading;
using timerules::ZoneSettings;
using namespace timerules::reference;

constexpr std::int64_t kStride = 7919;  // prime: lands on every second and hour
constexpr std::int64_t kAtEnds = 10000;
constexpr std::int64_t kAroundSwitch = std::int64_t{2} * 3600;
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2038;
constexpr int kMismatchesShown = 10;

struct Tally {
  std::int64_t compared = 0;
  std::int64_t mismatches = 0;

  void Record(bool same, const std::string& what) {
    ++compared;
    if (same) return;
    if (++mismatches <= kMismatchesShown) std::fprintf(stderr, "MISMATCH %s", what.c_str());
  }
};

void CompareValues(const ReferenceZone& zone, std::int64_t first, std::int64_t last,
                   std::int64_t step, Tally& tally) {
  first = std::max<std::int64_t>(first, INT32_MIN);
  last = std::min<std::int64_t>(last, INT32_MAX);
  for (std::int64_t v = first; v <= last; v += step) {
    const auto value = static_cast<std::int32_t>(v);
    const auto expected = ReferenceText(value, zone);
    const auto got = ToolText(value, zone.zone);
    if (got == expected) {
      ++tally.compared;
      continue;
    }
    tally.Record(false, std::string(zone.name) + " value " + std::to_string(value) + ": tool " +
                            got.value_or("(nothing)\n") + "    C library " +
                            expected.value_or("(nothing)\n"));
  }
}

// The clock reading at wall-clock `local` (fields of a tm), under the tool.
std::int32_t ToolClockValue(const std::tm& local, const ZoneSettings& zone) {
  const ClockReading clock{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec};
  return timerules::ValueFromClock(clock, zone);
}

// What the tool must give for a wall-clock reading, from mktime: the one
// moment that shows it; in the skipped spring hour the daylight reading (as
// if the clock had already moved on); in the repeated autumn hour the second,
// standard-time pass. -1 where that is not in (0, 2^31 - 1].
std::int32_t ExpectedClockValue(const std::tm& wall, const ReferenceZone& zone) {
  const auto shows = [&wall](int isdst, std::time_t& result) {
    std::tm probe = wall;
    probe.tm_isdst = isdst;
    result = std::mktime(&probe);
    return probe.tm_hour == wall.tm_hour && probe.tm_mday == wall.tm_mday &&
           probe.tm_min == wall.tm_min && probe.tm_isdst == isdst;
  };
  std::time_t asStandard = 0;
  std::time_t asDaylight = 0;
  const bool standardShows = shows(0, asStandard);
  const bool daylightShows = zone.zone.daylight && shows(1, asDaylight);
  std::time_t expected = asStandard;
  if (daylightShows && !standardShows) expected = asDaylight;   // summer
  if (!daylightShows && !standardShows) expected = asDaylight;  // skipped hour
  // Both show it: the repeated hour, where the rules pick standard time.
  if (expected <= 0 || expected > INT32_MAX) return -1;
  return static_cast<std::int32_t>(expected);
}

void CompareClock(const ReferenceZone& zone, const std::tm& wall, Tally& tally) {
  UseReferenceRules(zone, wall.tm_year + 1900);
  const std::int32_t expected = ExpectedClockValue(wall, zone);
  const std::int32_t got = ToolClockValue(wall, zone.zone);
  if (got == expected) {
    ++tally.compared;
    return;
  }
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &wall);
  tally.Record(false, std::string(zone.name) + " clock " + text + ": tool " + std::to_string(got) +
                          ", expected " + std::to_string(expected) + "\n");
}

// Every wall-clock hour 1970-2038, and every second around each switch.
void CompareClockReadings(const ReferenceZone& zone, Tally& tally) {
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int month = 0; month < 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        for (int hour = 0; hour < 24; ++hour) {
          std::tm wall{};
          wall.tm_year = year - 1900;
          wall.tm_mon = month;
          wall.tm_mday = day;
          wall.tm_hour = hour;
          std::tm check = wall;
          check.tm_isdst = 0;
          if (timegm(&check) == -1 || check.tm_mday != day) break;  // no such day
          CompareClock(zone, wall, tally);
        }
      }
    }
  }
  for (const std::int32_t at : ReferenceSwitches(zone)) {
    for (std::int64_t v = at - kAroundSwitch; v <= at + kAroundSwitch; ++v) {
      // Wall-clock readings around the switch, as the clock shows them.
      const std::time_t t = v;
      UseReferenceRules(zone, UtcYearOf(t));
      std::tm wall{};
      localtime_r(&t, &wall);
      CompareClock(zone, wall, tally);
    }
  }
}

void SampledCheck(const ReferenceZone& zone, Tally& tally) {
  CompareValues(zone, INT32_MIN, INT32_MAX, kStride, tally);
  CompareValues(zone, INT32_MIN, std::int64_t{INT32_MIN} + kAtEnds, 1, tally);
  CompareValues(zone, std::int64_t{INT32_MAX} - kAtEnds, INT32_MAX, 1, tally);
  CompareValues(zone, std::int64_t{zone.zone.offset} - kAtEnds,
                std::int64_t{zone.zone.offset} + kAtEnds, 1, tally);
  const std::vector<std::int32_t> switches = ReferenceSwitches(zone);
  const std::size_t expectedSwitches = zone.zone.daylight ? 2 * (2037 - kFirstYear + 1) : 0;
  tally.Record(switches.size() == expectedSwitches,
               std::string(zone.name) + ": " + std::to_string(switches.size()) +
                   " daylight switches in the C library, expected " +
                   std::to_string(expectedSwitches) + "\n");
  for (const std::int32_t at : switches) {
    CompareValues(zone, std::int64_t{at} - kAroundSwitch, std::int64_t{at} + kAroundSwitch, 1,
                  tally);
  }
  CompareClockReadings(zone, tally);
}

const ReferenceZone* FindZone(const char* name) {
  static const std::vector<ReferenceZone> zones = ReferenceZones();
  for (const ReferenceZone& zone : zones) {
    if (std::strcmp(zone.name, name) == 0) return &zone;
  }
  return nullptr;
}

int Usage() {
  std::fprintf(stderr, "usage: verify_timerules [--zones | --zone NAME FROM TO]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Tally tally;
  if (argc == 2 && std::strcmp(argv[1], "--zones") == 0) {
    for (const ReferenceZone& zone : ReferenceZones()) std::printf("%s\n", zone.name);
    return 0;
  }
  if (argc == 5 && std::strcmp(argv[1], "--zone") == 0) {
    const ReferenceZone* zone = FindZone(argv[2]);
    if (zone == nullptr) return Usage();
    CompareValues(*zone, std::strtoll(argv[3], nullptr, 10), std::strtoll(argv[4], nullptr, 10), 1,
                  tally);
    std::printf("%s %s..%s: %lld values compared, %lld mismatches\n", zone->name, argv[3], argv[4],
                static_cast<long long>(tally.compared), static_cast<long long>(tally.mismatches));
    return tally.mismatches == 0 ? 0 : 1;
  }
  if (argc != 1) return Usage();
  for (const ReferenceZone& zone : ReferenceZones()) {
    Tally zoneTally;
    SampledCheck(zone, zoneTally);
    std::printf("%-10s %9lld compared, %lld mismatches\n", zone.name,
                static_cast<long long>(zoneTally.compared),
                static_cast<long long>(zoneTally.mismatches));
    tally.compared += zoneTally.compared;
    tally.mismatches += zoneTally.mismatches;
  }
  std::printf("verify_timerules: %lld agree with the C library, %lld mismatches\n",
              static_cast<long long>(tally.compared - tally.mismatches),
              static_cast<long long>(tally.mismatches));
  return tally.mismatches == 0 ? 0 : 1;
}
