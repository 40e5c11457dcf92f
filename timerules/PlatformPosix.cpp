// The platform seam on POSIX systems with a C library that reads TZif zone
// files (glibc, musl). A Windows build replaces this file alone.
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>

#include "Platform.h"

namespace timerules {
namespace {

constexpr const char* kDefaultZoneDirectory = "/usr/share/zoneinfo";
constexpr std::array<char, 4> kZoneFileMagic = {'T', 'Z', 'i', 'f'};

bool IsZoneFile(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::ifstream file(path, std::ios::binary);
  std::array<char, kZoneFileMagic.size()> magic{};
  file.read(magic.data(), magic.size());
  return file && magic == kZoneFileMagic;
}

// Whether TZ names a zone file the C library will load ("Asia/Tokyo",
// ":Asia/Tokyo", an absolute path), as opposed to text it would read as a
// POSIX rule or not understand at all.
bool NamesInstalledZone(std::string tz) {
  if (!tz.empty() && tz.front() == ':') tz.erase(0, 1);
  if (tz.empty()) return false;
  if (tz.front() == '/') return IsZoneFile(tz);
  const char* dir = std::getenv("TZDIR");
  const std::string base = (dir != nullptr && *dir != '\0') ? dir : kDefaultZoneDirectory;
  return IsZoneFile(base + "/" + tz);
}

class PosixPlatform final : public Platform {
 public:
  std::optional<std::string> TzVariable() override {
    const char* tz = std::getenv("TZ");
    if (tz == nullptr) return std::nullopt;
    return std::string(tz);
  }

  ZoneSettings SystemZone() override {
    // A TZ that names no installed zone would leave the C library on UTC;
    // the system's zone is /etc/localtime, so drop such a TZ for good. The
    // local clock then follows the same zone.
    const char* tz = std::getenv("TZ");
    if (tz != nullptr && !NamesInstalledZone(tz)) unsetenv("TZ");
    tzset();
    // After tzset, `timezone` is the standard offset west of UTC and
    // `daylight` says whether the zone's current rules have a daylight time.
    ZoneSettings zone;
    if (timezone >= std::numeric_limits<std::int32_t>::min() &&
        timezone <= std::numeric_limits<std::int32_t>::max()) {
      zone.offset = static_cast<std::int32_t>(timezone);
    }
    zone.daylight = daylight != 0;
    return zone;
  }

  ClockReading LocalClock() override {
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return ClockReading{0, 1, 1, 0, 0, 0};
    constexpr int kTmYearBase = 1900;
    return ClockReading{local.tm_year + kTmYearBase, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec};
  }
};

}  // namespace

Platform& HostPlatform() {
  static PosixPlatform platform;
  return platform;
}

}  // namespace timerules
