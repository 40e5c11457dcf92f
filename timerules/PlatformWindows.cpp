// The platform seam on Windows: TZ from the C runtime's environment, the
// system zone from GetTimeZoneInformation, the clock from GetLocalTime.
// The Linux build has PlatformPosix.cpp, and the page PlatformWeb.cpp, in this
// file's place.
#include "PlatformWindows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "Calendar.h"
#include "Platform.h"

namespace timerules {
namespace {

class WindowsPlatform final : public Platform {
 public:
  std::optional<std::string> TzVariable() override {
    // The C runtime's copy of the environment, which _putenv changes too.
    const char* tz = std::getenv("TZ");
    if (tz == nullptr) return std::nullopt;
    return std::string(tz);
  }

  // The C runtime's copy, which getenv reads (an empty text would remove it).
  void SetTzVariable(const std::string& text) override { _putenv_s("TZ", text.c_str()); }

  ZoneSettings SystemZone() override {
    TIME_ZONE_INFORMATION zone{};
    if (GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return ZoneSettings{};
    return ZoneFromTimeZoneInformation(zone);
  }

  ClockReading LocalClock() override {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return ClockReading{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
  }
};

}  // namespace

ZoneSettings ZoneFromTimeZoneInformation(const TIME_ZONE_INFORMATION& zone) {
  // Standard time is Bias + StandardBias minutes west of UTC (StandardBias
  // is 0 in most zones, but not in all). Real biases lie within a day;
  // anything else is held to the 32-bit range rather than overflowing.
  const std::int64_t offset =
      (std::int64_t{zone.Bias} + std::int64_t{zone.StandardBias}) * kSecondsPerMinute;
  const std::int64_t held = std::clamp<std::int64_t>(
      offset, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  const bool daylight = zone.DaylightDate.wMonth != 0 && zone.DaylightBias != 0;
  return ZoneSettings{static_cast<std::int32_t>(held), daylight};
}

Platform& HostPlatform() {
  static WindowsPlatform platform;
  return platform;
}

}  // namespace timerules
