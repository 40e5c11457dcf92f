// LoadZoneSettings on arbitrary TZ texts: the result is either the system
// zone or a whole number of hours read from the fourth character on, with
// daylight saving exactly when three letters follow the hours.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FakePlatform.h"
#include "Zone.h"

namespace {

// No short-form TZ can give this: it is not a whole number of hours.
constexpr timerules::ZoneSettings kSystemZone{12345, true};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
