// LoadZoneSettings on arbitrary TZ texts: the result is either the system
// zone or a whole number of hours read from the fourth character on, with
// daylight saving exactly when three letters follow the hours. And the parts
// that --tz checks: they lie end to end after the hours, and wherever --tz
// takes a text whole, the window reads the same zone from it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FakePlatform.h"
#include "ShortFormParts.h"
#include "Zone.h"

namespace {

// No short-form TZ can give this: it is not a whole number of hours.
constexpr timerules::ZoneSettings kSystemZone{12345, true};

}  // namespace

void CheckParts(const std::string& tz) {
  const std::optional<timerules::ShortFormParts> parts = timerules::ReadShortFormParts(tz);
  if (parts.has_value() != timerules::HasShortForm(tz)) std::abort();
  if (!parts) return;
  const std::string tail = std::string(parts->minutes) + std::string(parts->daylightName) +
                           std::string(parts->daylightOffset) + std::string(parts->rule) +
                           std::string(parts->rest);
  if (!tz.ends_with(tail) || parts->rest.data() + parts->rest.size() != tz.data() + tz.size()) {
    std::abort();
  }
  if (parts->fault && (!parts->rest.empty() || parts->fault->digits.empty())) std::abort();
  if (!parts->rest.empty() || parts->fault || parts->hoursWest > 24 || parts->hoursWest < -24)
    return;
  const std::optional<timerules::ZoneSettings> zone = timerules::ZoneFromTzText(tz);
  if (!zone || zone->offset != parts->hoursWest * 3600 ||
      zone->daylight == parts->daylightName.empty()) {
    std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckParts(std::string(reinterpret_cast<const char*>(data), size));
  timerules::FakePlatform platform;
  platform.tz = std::string(reinterpret_cast<const char*>(data), size);
  platform.systemZone = kSystemZone;
  timerules::UsePlatform(platform);
  timerules::LoadZoneSettings();
  const timerules::ZoneSettings zone = timerules::CurrentZoneSettings();
  if (zone == kSystemZone) {
    if (platform.systemZoneQueries != 1) std::abort();
    return 0;
  }
  if (platform.systemZoneQueries != 0 || zone.offset % 3600 != 0) std::abort();
  // The hours as the C library reads them from the fourth character on.
  const std::string& tz = *platform.tz;
  const long hours = std::strtol(tz.c_str() + 3, nullptr, 10);
  if (static_cast<long long>(hours) * 3600 != zone.offset) std::abort();
  // The daylight name: the first ASCII letter after the hours and the two
  // characters after it, all letters.
  const auto isLetter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
  const auto name = std::find_if(tz.begin() + 3, tz.end(), isLetter);
  const bool named = tz.end() - name >= 3 && std::all_of(name, name + 3, isLetter);
  if (zone.daylight != named) std::abort();
  return 0;
}
