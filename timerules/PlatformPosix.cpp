// The platform seam on POSIX systems with a C library that reads TZif zone
// files (glibc, musl). A Windows build replaces this file alone.
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>

#include "Calendar.h"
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

// The C library's `daylight` is set by any daylight time in a zone's history
// (Tokyo's in 1948-51, say); the tool wants the zone's rules as they stand.
// So look at this year: noon of every day, in the zone now in force.
ZoneSettings ZoneOfThisYear() {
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

  ZoneSettings zone;
  bool sawStandardTime = false;
  for (int day = 0; day < kDaysToLook; ++day) {
    const std::time_t t = first + std::time_t{day} * kSecondsPerDay;
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) continue;
    if (local.tm_isdst > 0) {
      zone.daylight = true;
    } else if (!sawStandardTime && local.tm_gmtoff >= -std::numeric_limits<std::int32_t>::max() &&
               local.tm_gmtoff <= std::numeric_limits<std::int32_t>::max()) {
      zone.offset = static_cast<std::int32_t>(-local.tm_gmtoff);
      sawStandardTime = true;
    }
  }
  return zone;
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
};

}  // namespace

Platform& HostPlatform() {
  static PosixPlatform platform;
  return platform;
}

}  // namespace timerules
