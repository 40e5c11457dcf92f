// A platform with a fixed TZ text, system zone and clock, for tests.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "Platform.h"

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
};

}  // namespace timerules
