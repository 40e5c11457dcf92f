// verify_zone_rules: every zone installed, its own rules read from its file
// against the C library reading the same file, at a moment of every day of
// the 32-bit range and every second within an hour of each switch. Prints
// the zones that differ and where; exits 1 if any does.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "ZoneRules.h"
#include "ZoneRulesCheck.h"

int main() {
  using namespace timerules::reference;
  const std::vector<std::string> zones = InstalledZones();
  if (zones.empty()) {
    std::printf("no zones under %s\n", kZones.c_str());
    return 1;
  }
  std::int64_t compared = 0;
  int differing = 0;
  for (const std::string& zone : zones) {
    const std::optional<timerules::ZoneRules> rules =
        timerules::ZoneRulesOfFile(FileBytes(kZones / zone));
    if (!rules) {
      std::printf("%s: not read\n", zone.c_str());
      ++differing;
      continue;
    }
    const LibraryZone library(":" + (kZones / zone).string());
    // A moment of each day of the range, and each second within an hour of
    // a switch.
    const std::vector<std::int64_t> moments = MomentsToCompare(*rules, 86400, 3600);
    compared += static_cast<std::int64_t>(moments.size());
    if (const std::optional<std::int64_t> at = FirstDifference(*rules, moments)) {
      std::printf("%s: differs at %lld\n", zone.c_str(), static_cast<long long>(*at));
      ++differing;
    }
  }
  std::printf("%zu zones, %lld moments compared, %d differing\n", zones.size(),
              static_cast<long long>(compared), differing);
  return differing == 0 ? 0 : 1;
}
