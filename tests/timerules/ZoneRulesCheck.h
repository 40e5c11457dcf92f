// A zone's own rules against the C library's reading of the same zone
// file, for the suite's sampled check (ZoneRulesTest.cpp) and the full one
// (verify_zone_rules): the moments to compare, and the comparison.
#pragma once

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

namespace timerules::reference {

inline const std::filesystem::path kZones = "/usr/share/zoneinfo";

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The zones installed, by name: the files that are zone files, not the
// copies under posix/ nor the leap-second ones under right/, whose clocks
// count seconds a 32-bit value does not.
inline std::vector<std::string> InstalledZones() {
  std::vector<std::string> zones;
  if (!std::filesystem::is_directory(kZones)) return zones;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kZones)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), kZones).string();
    if (name.starts_with("posix") || name.starts_with("right")) continue;
    if (FileBytes(entry.path()).starts_with("TZif")) zones.push_back(name);
  }
  return zones;
}

struct Shown {
  std::int32_t east;
  bool daylight;
  std::string name;
};

// What the C library shows at `utc` in the zone TZ names now.
inline Shown LibraryAt(std::int64_t utc) {
  const auto moment = static_cast<std::time_t>(utc);
  std::tm local{};
  localtime_r(&moment, &local);
  return {static_cast<std::int32_t>(local.tm_gmtoff), local.tm_isdst > 0, local.tm_zone};
}

// The C library's zone, TZ set to `tz` while it lives, and TZ as it was
// after.
class LibraryZone {
 public:
  explicit LibraryZone(const std::string& tz) {
    const char* before = std::getenv("TZ");
    if (before != nullptr) kept_ = before;
    setenv("TZ", tz.c_str(), 1);
    tzset();
  }
  LibraryZone(const LibraryZone&) = delete;
  LibraryZone& operator=(const LibraryZone&) = delete;
  ~LibraryZone() {
    if (kept_) {
      setenv("TZ", kept_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> kept_;
};

// The moments to compare in `rules`: each `step` seconds through the range,
// and the seconds from `around` before each switch to `around` after it.
inline std::vector<std::int64_t> MomentsToCompare(const ZoneRules& rules, std::int64_t step,
                                                  std::int64_t around) {
  std::vector<std::int64_t> moments;
  for (std::int64_t t = kFirstMoment; t <= kLastMoment; t += step) moments.push_back(t);
  for (const ZoneSpan& span : rules.Spans()) {
    if (span.from <= kFirstMoment) continue;  // the first: from before the range
    for (std::int64_t t = span.from - around; t <= span.from + around; ++t) {
      if (t >= kFirstMoment && t <= kLastMoment) moments.push_back(t);
    }
  }
  return moments;
}

// The first moment at which `rules` and the C library, in the zone TZ
// names now, show another clock, if any.
inline std::optional<std::int64_t> FirstDifference(const ZoneRules& rules,
                                                   const std::vector<std::int64_t>& moments) {
  for (const std::int64_t t : moments) {
    const ZoneSpan& got = rules.At(t);
    const Shown expected = LibraryAt(t);
    if (got.east != expected.east || got.daylight != expected.daylight ||
        got.name != expected.name) {
      return t;
    }
  }
  return std::nullopt;
}

}  // namespace timerules::reference
