#include "ZoneOption.h"

#include <optional>

#include "Calendar.h"
#include "Platform.h"
#include "Quote.h"
#include "Zone.h"

namespace convert {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the short form goes on after its hours with ":" and digits that
// are not all zero ("IST-5:30", "XYZ3:00:15"), which the short form drops.
bool HasDroppedMinutes(std::string_view tz) {
  constexpr std::size_t kHoursPosition = 3;  // after the zone's three letters
  std::size_t i = kHoursPosition;
  if (i < tz.size() && (tz[i] == '+' || tz[i] == '-')) ++i;
  while (i < tz.size() && IsDigit(tz[i])) ++i;
  bool nonZero = false;
  while (i + 1 < tz.size() && tz[i] == ':' && IsDigit(tz[i + 1])) {
    for (++i; i < tz.size() && IsDigit(tz[i]); ++i) nonZero = nonZero || tz[i] != '0';
  }
  return nonZero;
}

// "UTC+5", "UTC-3", "UTC", and whether the daylight rule applies.
std::string ZoneDescription(const timerules::ZoneSettings& zone) {
  const long hoursEast = -static_cast<long>(zone.offset) / timerules::kSecondsPerHour;
  std::string text = "UTC";
  if (hoursEast > 0) text += "+" + std::to_string(hoursEast);
  if (hoursEast < 0) text += std::to_string(hoursEast);
  if (zone.daylight) text += " with the daylight rule";
  return text;
}

}  // namespace

ZoneCheck CheckZoneOption(std::string_view tz) {
  if (const std::optional<timerules::ZoneSettings> zone = timerules::ZoneFromTzText(tz)) {
    if (!HasDroppedMinutes(tz)) return {};
    return {true,
            "minutes in " + Quoted(tz) + " are not used: the zone is " + ZoneDescription(*zone)};
  }
  if (timerules::ActivePlatform().NamesInstalledZone(std::string(tz))) return {};
#ifdef _WIN32
  constexpr std::string_view kAccepted = "use a short form such as JST-9 or EST5EDT";
#else
  constexpr std::string_view kAccepted =
      "use a short form such as JST-9 or EST5EDT, or a zone name such as Asia/Tokyo";
#endif
  return {false, "unknown zone " + Quoted(tz) + " (" + std::string(kAccepted) + ")"};
}

}  // namespace convert
