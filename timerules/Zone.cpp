/*
 * Turns a TZ text, or failing that the platform's own zone, into the offset and daylight flag the
 * process keeps. ReadShortFormParts splits the text and ZoneFromParts turns its hours into
 * seconds; an empty result from either sends PlatformZoneSettings to the system zone. The settings
 * live in one static, handed out by reference, so a later load shows through references already
 * held.
 */
#include "Zone.h"

#include <limits>
#include <string>

#include "Calendar.h"
#include "Digits.h"
#include "Platform.h"
#include "ShortFormParts.h"

namespace timerules {
namespace {

// Largest hour count whose seconds still fit the 32-bit offset.
constexpr long kMaxOffsetHours = std::numeric_limits<std::int32_t>::max() / kSecondsPerHour;

ZoneSettings& ProcessZoneSettings() {
  static ZoneSettings settings;
  return settings;
}

}  // namespace

bool HasShortForm(std::string_view tz) {
  if (tz.size() < kHoursPosition + 1) return false;
  for (std::size_t i = 0; i < kHoursPosition; ++i) {
    if (!IsAsciiLetter(tz[i])) return false;
  }
  const char first = tz[kHoursPosition];
  if (first != '+' && first != '-' && !IsAsciiDigit(first)) return false;
  // A sign needs a digit right behind it: "JST-9" passes, "JST-" does not.
  const bool nextIsDigit = tz.size() > kHoursPosition + 1 && IsAsciiDigit(tz[kHoursPosition + 1]);
  return IsAsciiDigit(first) || nextIsDigit;
}

std::optional<ZoneSettings> ZoneFromParts(const ShortFormParts& parts) {
  // Past 596523 hours the product with 3600 would not fit 32 bits. The reader's cap of a million
  // lies beyond that, so overlong digits end here too.
  if (parts.hoursWest > kMaxOffsetHours || parts.hoursWest < -kMaxOffsetHours) return std::nullopt;
  return ZoneSettings{static_cast<std::int32_t>(parts.hoursWest * kSecondsPerHour),
                      parts.windowDaylight};
}

std::optional<ZoneSettings> ZoneFromTzText(std::string_view tz) {
  const std::optional<ShortFormParts> parts = ReadShortFormParts(tz);
  return parts ? ZoneFromParts(*parts) : std::nullopt;
}

ZoneSource ZoneSourceOf(Platform& platform, const std::optional<std::string>& tz) {
  if (!tz) return ZoneSource::kSystemZone;
  // Tried before installed names, so "EST5EDT" is a short form even where a zone file has that
  // name.
  if (ZoneFromTzText(*tz)) return ZoneSource::kShortForm;
  if (platform.NamesInstalledZone(*tz)) return ZoneSource::kNamedZone;
  return ZoneSource::kSystemZoneInstead;
}

ZoneSettings PlatformZoneSettings() {
  Platform& platform = ActivePlatform();
  const std::optional<std::string> tz = platform.TzVariable();
  std::optional<ZoneSettings> zone;
  if (tz) zone = ZoneFromTzText(*tz);
  return zone ? *zone : platform.SystemZone();
}

void LoadZoneSettings() { ProcessZoneSettings() = PlatformZoneSettings(); }

void UseZoneSettings(const ZoneSettings& zone) { ProcessZoneSettings() = zone; }

const ZoneSettings& CurrentZoneSettings() { return ProcessZoneSettings(); }

std::string UtcOffsetText(const ZoneSettings& zone) {
  const long east = -static_cast<long>(zone.offset);
  const long magnitude = east < 0 ? -east : east;
  const long hours = magnitude / kSecondsPerHour;
  const long minutes = magnitude % kSecondsPerHour / kSecondsPerMinute;
  // Leftover seconds are dropped, so an offset under a minute reads as plain UTC; -19800 gives 5
  // and 30, hence "UTC+5:30".
  if (hours == 0 && minutes == 0) return "UTC";
  std::string text = east < 0 ? "UTC-" : "UTC+";
  text += std::to_string(hours);
  if (minutes != 0) {
    text += ':';
    text += static_cast<char>('0' + minutes / 10);
    text += static_cast<char>('0' + minutes % 10);
  }
  return text;
}

}  // namespace timerules
