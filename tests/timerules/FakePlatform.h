// A platform with a fixed TZ text, system zone and clock, for tests.
#pragma once

#include <optional>
#include <string>

#include "Platform.h"

namespace timerules {

class FakePlatform final : public Platform {
 public:
  std::optional<std::string> tz;
  ZoneSettings systemZone{};
  ClockReading clock{};
  int systemZoneQueries = 0;

  std::optional<std::string> TzVariable() override { return tz; }
  ZoneSettings SystemZone() override {
    ++systemZoneQueries;
    return systemZone;
  }
  ClockReading LocalClock() override { return clock; }
};

}  // namespace timerules
