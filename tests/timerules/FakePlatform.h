// A platform with a fixed TZ text, system zone and clock, for tests.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform.h"
#include "Zone.h"

namespace timerules {

class FakePlatform final : public Platform {
 public:
  std::optional<std::string> tz;
  ZoneSettings systemZone{};
  ClockReading clock{};
  int systemZoneQueries = 0;
  // When set, reading the clock throws this message, as a broken one might.
  std::optional<std::string> clockFailure;

  std::optional<std::string> TzVariable() override { return tz; }
  void SetTzVariable(const std::string& text) override { tz = text; }
  ZoneSettings SystemZone() override {
    ++systemZoneQueries;
    return systemZone;
  }
  ClockReading LocalClock() override {
    if (clockFailure) throw std::runtime_error(*clockFailure);
    return clock;
  }

  // Takes `text` as TZ and reads the zone again, as a program does when it
  // starts. This platform must be the active one.
  void UseZone(std::string_view text) {
    tz = std::string(text);
    LoadZoneSettings();
  }
};

// Makes `platform` the active one while it lives, and the machine's own
// again after, however the test ends.
class PlatformInUse {
 public:
  explicit PlatformInUse(Platform& platform) { UsePlatform(platform); }
  ~PlatformInUse() { UsePlatform(HostPlatform()); }
  PlatformInUse(const PlatformInUse&) = delete;
  PlatformInUse& operator=(const PlatformInUse&) = delete;
};

}  // namespace timerules
