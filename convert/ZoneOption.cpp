#include "ZoneOption.h"

#include <optional>

#include "Calendar.h"
#include "Platform.h"
#include "Quote.h"
#include "ShortFormParts.h"
#include "Zone.h"

namespace convert {
namespace {

// POSIX's limit on a zone's hours from UTC.
constexpr std::int64_t kLargestHours = 24;

// "UTC+5", "UTC-3", "UTC", and whether the daylight rule applies.
std::string ZoneDescription(const timerules::ZoneSettings& zone) {
  const long hoursEast = -static_cast<long>(zone.offset) / timerules::kSecondsPerHour;
  std::string text = "UTC";
  if (hoursEast > 0) text += "+" + std::to_string(hoursEast);
  if (hoursEast < 0) text += std::to_string(hoursEast);
  if (zone.daylight) text += " with the daylight rule";
  return text;
}

// What the short form's reading leaves out.
std::vector<std::string> Warnings(std::string_view tz, const timerules::ShortFormParts& parts,
                                  const timerules::ZoneSettings& zone) {
  std::vector<std::string> warnings;
  if (timerules::HasNonZeroDigits(parts.minutes)) {
    warnings.push_back("minutes in " + Quoted(tz) + " are not used: the zone is " +
                       ZoneDescription(zone));
  }
  const std::string tail = ": daylight saving follows the tool's own rule";
  if (!parts.daylightOffset.empty() && !parts.rule.empty()) {
    warnings.push_back("the daylight offset and the transition rule in " + Quoted(tz) +
                       " are not used" + tail);
  } else if (!parts.daylightOffset.empty()) {
    warnings.push_back("the daylight offset in " + Quoted(tz) + " is not used" + tail);
  } else if (!parts.rule.empty()) {
    warnings.push_back("the transition rule in " + Quoted(tz) + " is not used" + tail);
  }
  return warnings;
}

ZoneCheck CheckShortForm(std::string_view tz, const timerules::ShortFormParts& parts) {
  if (!parts.rest.empty()) {
    return {"unknown zone " + Quoted(tz) + ": " + Quoted(parts.rest) +
                " is no part of the short form (three letters, hours west of UTC, an optional "
                "three-letter daylight name)",
            {}};
  }
  if (parts.hoursWest > kLargestHours || parts.hoursWest < -kLargestHours) {
    return {"unknown zone " + Quoted(tz) + ": its hours from UTC are more than 24", {}};
  }
  const std::optional<timerules::ZoneSettings> zone = timerules::ZoneFromTzText(tz);
  return {"", Warnings(tz, parts, *zone)};
}

}  // namespace

ZoneCheck CheckZoneOption(std::string_view tz) {
  if (const std::optional<timerules::ShortFormParts> parts = timerules::ReadShortFormParts(tz)) {
    return CheckShortForm(tz, *parts);
  }
  if (timerules::ActivePlatform().NamesInstalledZone(std::string(tz))) return {};
#ifdef _WIN32
  constexpr std::string_view kAccepted = "use a short form such as JST-9 or EST5EDT";
#else
  constexpr std::string_view kAccepted =
      "use a short form such as JST-9 or EST5EDT, or a zone name such as Asia/Tokyo";
#endif
  return {"unknown zone " + Quoted(tz) + " (" + std::string(kAccepted) + ")", {}};
}

}  // namespace convert
