#include "ZoneOption.h"

#include <optional>

#include "Calendar.h"
#include "Messages.h"
#include "Platform.h"
#include "Quote.h"
#include "ShortFormParts.h"
#include "Zone.h"

namespace convert {
namespace {

// POSIX's limit on a zone's hours from UTC.
constexpr std::int64_t kLargestHours = 24;

// "UTC+5", "UTC-3", "UTC".
std::string ZoneOffsetText(const timerules::ZoneSettings& zone) {
  const long hoursEast = -static_cast<long>(zone.offset) / timerules::kSecondsPerHour;
  std::string text = "UTC";
  if (hoursEast > 0) text += "+" + std::to_string(hoursEast);
  if (hoursEast < 0) text += std::to_string(hoursEast);
  return text;
}

// What the short form's reading leaves out.
std::vector<std::string> Warnings(std::string_view tz, const timerules::ShortFormParts& parts,
                                  const timerules::ZoneSettings& zone) {
  using messages::Text;
  std::vector<std::string> warnings;
  const std::string quoted = Quoted(tz);
  if (timerules::HasNonZeroDigits(parts.minutes)) {
    const std::string offset = ZoneOffsetText(zone);
    warnings.push_back(
        zone.daylight
            // TRANSLATORS: %s is the --tz text, quoted, then the offset the
            // run uses, such as UTC+5.
            ? Text("minutes in %s are not used: the zone is %s with the daylight rule",
                   {quoted, offset})
            : Text("minutes in %s are not used: the zone is %s", {quoted, offset}));
  }
  if (!parts.daylightOffset.empty() && !parts.rule.empty()) {
    warnings.push_back(
        Text("the daylight offset and the transition rule in %s are not used: daylight saving "
             "follows the tool's own rule",
             {quoted}));
  } else if (!parts.daylightOffset.empty()) {
    warnings.push_back(
        Text("the daylight offset in %s is not used: daylight saving follows the tool's own rule",
             {quoted}));
  } else if (!parts.rule.empty()) {
    warnings.push_back(
        Text("the transition rule in %s is not used: daylight saving follows the tool's own rule",
             {quoted}));
  }
  return warnings;
}

ZoneCheck CheckShortForm(std::string_view tz, const timerules::ShortFormParts& parts) {
  using messages::Text;
  if (!parts.rest.empty()) {
    // TRANSLATORS: the --tz text, quoted, and the part of it after what the
    // short form reads, quoted.
    return {Text("unknown zone %s: %s is no part of the short form (three letters, hours west "
                 "of UTC, an optional three-letter daylight name)",
                 {Quoted(tz), Quoted(parts.rest)}),
            {}};
  }
  if (parts.hoursWest > kLargestHours || parts.hoursWest < -kLargestHours) {
    return {Text("unknown zone %s: its hours from UTC are more than 24", {Quoted(tz)}), {}};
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
  // Windows has no zone files to name.
  return {
      messages::Text("unknown zone %s (use a short form such as JST-9 or EST5EDT)", {Quoted(tz)}),
      {}};
#else
  return {messages::Text(
              "unknown zone %s (use a short form such as JST-9 or EST5EDT, or a zone name such "
              "as Asia/Tokyo)",
              {Quoted(tz)}),
          {}};
#endif
}

}  // namespace convert
