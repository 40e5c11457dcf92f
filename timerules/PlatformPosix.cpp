// The platform seam on POSIX systems with a C library that reads TZif zone
// files (glibc, musl). PlatformWindows.cpp and PlatformWeb.cpp stand in its
// place in the other builds; HORVANDE_PLATFORM chooses one.
#include "PlatformPosix.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "Calendar.h"
#include "SystemZone.h"
#include "ZoneFile.h"

namespace timerules {
namespace {

constexpr const char* kDefaultZoneDirectory = "/usr/share/zoneinfo";
constexpr const char* kSystemZoneFile = "/etc/localtime";
// No zone file comes near this; a larger file is no zone.
constexpr std::streamsize kLargestZoneFile = std::streamsize{1} << 20;

// What is at `path`: a regular file that reads whole as a zone, or why
// not. A file cut short passes a look at its first bytes, and the C library
// then runs on UTC without a word.
ZoneName ZoneFileAt(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return ZoneName::kNotFound;
  if (S_ISDIR(info.st_mode)) return ZoneName::kDirectory;
  if (!S_ISREG(info.st_mode)) return ZoneName::kNotRegularFile;
  if (info.st_size > kLargestZoneFile) return ZoneName::kDamaged;
  std::ifstream file(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  if (file.bad() || !IsCompleteZoneFile(bytes)) return ZoneName::kDamaged;
  return ZoneName::kInstalled;
}

// Whether a relative name steps out of the zone folder or in place ("..",
// "."), as no zone's name does: "../../tmp/x" is a path, not a zone.
bool HasDotComponent(std::string_view name) {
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

// What TZ names as a zone file the C library would load ("Asia/Tokyo",
// ":Asia/Tokyo", an absolute path), as opposed to text it would read as a
// POSIX rule or not understand at all. A relative name that steps out of
// the zone folder or in place names no zone, though the C library would
// follow it.
ZoneName ZoneFileNamed(std::string_view tz) {
  const std::string name(WithoutLeadingColon(tz));
  if (name.empty() || HasDotComponent(name)) return ZoneName::kNotFound;
  if (name.front() == '/') return ZoneFileAt(name);
  const char* dir = std::getenv("TZDIR");
  const std::string base = (dir != nullptr && *dir != '\0') ? dir : kDefaultZoneDirectory;
  return ZoneFileAt(base + "/" + name);
}

// The zone the C library has loaded, over this (UTC) year.
ZoneSettings ZoneOfThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return ZoneOfYear(utc.tm_year + kYearBase,
                    [](std::int64_t seconds) -> std::optional<std::int64_t> {
                      const auto t = static_cast<std::time_t>(seconds);
                      std::tm local{};
                      if (localtime_r(&t, &local) == nullptr) return std::nullopt;
                      return local.tm_gmtoff;
                    });
}

class PosixPlatform final : public Platform {
 public:
  explicit PosixPlatform(std::string systemZoneFile) : systemZoneFile_(std::move(systemZoneFile)) {}

  std::optional<std::string> TzVariable() override {
    const char* tz = std::getenv("TZ");
    if (tz == nullptr) return std::nullopt;
    return std::string(tz);
  }

  void SetTzVariable(const std::string& text) override { setenv("TZ", text.c_str(), 1); }

  ZoneSettings SystemZone() override {
    // A TZ that names no installed zone would leave the C library on UTC;
    // the system's zone is its zone file, so put that in TZ's place for
    // good. The local clock then follows the same zone.
    const char* tz = std::getenv("TZ");
    if (tz == nullptr || ZoneFileNamed(tz) != ZoneName::kInstalled)
      setenv("TZ", (":" + systemZoneFile_).c_str(), 1);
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

  bool ZonesHaveNames() override { return true; }

  ZoneName CheckZoneName(const std::string& name) override { return ZoneFileNamed(name); }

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
