/*
 * Samples a zone's clock once a day through a year and reduces the readings to one standard offset
 * and a daylight flag.
 */
#include "SystemZone.h"

#include <algorithm>
#include <limits>

#include "Calendar.h"

namespace timerules {

ZoneSettings ZoneOfYear(int year,
                        const std::function<std::optional<std::int64_t>(std::int64_t)>& offsetAt) {
  // In a common year the 366th sample falls on 1 January of the next.
  constexpr int kDaysToLook = 366;
  constexpr int kNoon = 12;
  constexpr std::int64_t kWidestOffset = 26LL * kSecondsPerHour;  // beyond any zone there is
  const std::int64_t first =
      DaysFromEpochToYear(year) * kSecondsPerDay + std::int64_t{kNoon} * kSecondsPerHour;
  // Starting crossed, the two bounds stay crossed only if every sample is skipped.
  std::int64_t westernmost = std::numeric_limits<std::int64_t>::max();
  std::int64_t easternmost = std::numeric_limits<std::int64_t>::min();
  for (int day = 0; day < kDaysToLook; ++day) {
    const std::optional<std::int64_t> offset = offsetAt(first + std::int64_t{day} * kSecondsPerDay);
    if (!offset) continue;
    westernmost = std::min(westernmost, *offset);
    easternmost = std::max(easternmost, *offset);
  }
  if (westernmost > easternmost) return {};  // no day could be read: UTC
  if (westernmost < -kWidestOffset || easternmost > kWidestOffset) return {};
  // The sign turns from east to west: samples of -18000 and -14400 give 18000 with daylight.
  return ZoneSettings{static_cast<std::int32_t>(-westernmost), westernmost != easternmost};
}

}  // namespace timerules
