// The platform seam on POSIX systems with a C library that reads TZif zone
// files (glibc, musl). A Windows build replaces this file alone.
#include "PlatformPosix.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "Calendar.h"
#include "ZoneFile.h"

namespace timerules {
namespace {

constexpr const char* kDefaultZoneDirectory = "/usr/share/zoneinfo";
constexpr const char* kSystemZoneFile = "/etc/localtime";
// No zone file comes near this; a larger file is no zone.
constexpr std::streamsize kLargestZoneFile = std::streamsize{1} << 20;

// Whether `path` is a regular file that reads whole as a zone: a file cut
// short passes a look at its first bytes, and the C library then runs on
// UTC without a word.
bool IsZoneFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_size > kLargestZoneFile) return false;
  std::ifstream file(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  return !file.bad() && IsCompleteZoneFile(bytes);
}

// Whether TZ names a zone file the C library will load ("Asia/Tokyo",
// ":Asia/Tokyo", an absolute path), as opposed to text it would read as a
// POSIX rule or not understand at all.
bool NamesZoneFile(std::string tz) {
  if (!tz.empty() && tz.front() == ':') tz.erase(0, 1);
  if (tz.empty()) return false;
  if (tz.front() == '/') return IsZoneFile(tz);
  const char* dir = std::getenv("TZDIR");
  const std::string base = (dir != nullptr && *dir != '\0') ? dir : kDefaultZoneDirectory;
  return IsZoneFile(base + "/" + tz);
}

// Whether a relative name steps out of the zone folder or in place ("..",
// "."), as no zone's name does: "../../tmp/x" is a path, not a zone.
bool HasDotComponent(std::string_view name) {
  if (!name.empty() && name.front() == ':') name.remove_prefix(1);
  if (name.starts_with('/')) return false;  // an absolute path is a path
  while (!name.empty()) {
    const std::size_t slash = name.find('/');
    const std::string_view component = name.substr(0, slash);
    if (component == "." || component == "..") return true;
    if (slash == std::string_view::npos) break;
    name.remove_prefix(slash + 1);
  }
  return false;
}

// The zone's offsets over this year, at noon of every day.
struct OffsetsOfTheYear {
  long westernmost = 0;  // seconds east of UTC, as tm_gmtoff counts
  long easternmost = 0;
};

OffsetsOfTheYear OffsetsOfThisYear() {
  constexpr int kDaysToLook = 366;
  constexpr int kNoon = 12;
  const std::time_t now = std::time(nullptr);
  std::tm jan1{};
  gmtime_r(&now, &jan1);
  jan1.tm_mon = 0;
  jan1.tm_mday = 1;
  jan1.tm_hour = kNoon;
  jan1.tm_min = 0;
  jan1.tm_sec = 0;
  const std::time_t first = timegm(&jan1);

  OffsetsOfTheYear offsets{std::numeric_limits<long>::max(), std::numeric_limits<long>::min()};
  for (int day = 0; day < kDaysToLook; ++day) {
    const std::time_t t = first + std::time_t{day} * kSecondsPerDay;
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) continue;
    offsets.westernmost = std::min(offsets.westernmost, local.tm_gmtoff);
    offsets.easternmost = std::max(offsets.easternmost, local.tm_gmtoff);
  }
  if (offsets.westernmost > offsets.easternmost) return {};  // no day could be read: UTC
  return offsets;
}

// The zone as Windows reports the same zone: standard time is the westernmost
// offset the zone uses this year, and it has daylight saving when it uses
// more than one. The zone data's own daylight flags are no guide: Irish
// winter time is a *negative* daylight period there, and the C library's
// `daylight` is set by any daylight time in a zone's history (Tokyo's in
// 1948-51).
ZoneSettings ZoneOfThisYear() {
  const OffsetsOfTheYear offsets = OffsetsOfThisYear();
  constexpr long kWidestOffset = 26L * kSecondsPerHour;  // beyond any zone there is
  if (offsets.westernmost < -kWidestOffset || offsets.easternmost > kWidestOffset) return {};
  return ZoneSettings{static_cast<std::int32_t>(-offsets.westernmost),
                      offsets.westernmost != offsets.easternmost};
}

class PosixPlatform final : public Platform {
 public:
  explicit PosixPlatform(std::string systemZoneFile) : systemZoneFile_(std::move(systemZoneFile)) {}

  std::optional<std::string> TzVariable() override {
    const char* tz = std::getenv("TZ");
    if (tz == nullptr) return std::nullopt;
    return std::string(tz);
  }

  ZoneSettings SystemZone() override {
    // A TZ that names no installed zone would leave the C library on UTC;
    // the system's zone is its zone file, so put that in TZ's place for
    // good. The local clock then follows the same zone.
    const char* tz = std::getenv("TZ");
    if (tz == nullptr || !NamesZoneFile(tz)) setenv("TZ", (":" + systemZoneFile_).c_str(), 1);
    tzset();
    return ZoneOfThisYear();
  }

  ClockReading LocalClock() override {
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return ClockReading{0, 1, 1, 0, 0, 0};
    return ClockReading{local.tm_year + kYearBase,
                        local.tm_mon + 1,
                        local.tm_mday,
                        local.tm_hour,
                        local.tm_min,
                        local.tm_sec};
  }

  bool NamesInstalledZone(const std::string& name) override {
    return !HasDotComponent(name) && NamesZoneFile(name);
  }

 private:
  std::string systemZoneFile_;
};

}  // namespace

std::unique_ptr<Platform> MakePosixPlatform(std::string systemZoneFile) {
  return std::make_unique<PosixPlatform>(std::move(systemZoneFile));
}

Platform& HostPlatform() {
  static PosixPlatform platform(kSystemZoneFile);
  return platform;
}

}  // namespace timerules
