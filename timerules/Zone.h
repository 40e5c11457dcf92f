// The tool's zone settings: where local standard time lies relative to UTC,
// and whether daylight saving applies. Read once at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Digits.h"
#include "ShortFormParts.h"

namespace timerules {

struct ZoneSettings {
  // Seconds local standard time lies *west* of UTC: local = UTC - offset.
  // UTC+9 is -32400, UTC-5 is 18000.
  std::int32_t offset = 0;
  // Whether the zone observes daylight saving; InDaylightPeriod says when.
  bool daylight = false;

  friend bool operator==(const ZoneSettings&, const ZoneSettings&) = default;
};

// The hours of a short-form TZ text are read from this position on; the
// letters of the zone's name come before it.
inline constexpr std::size_t kHoursPosition = 3;
inline constexpr std::size_t kDaylightNameLength = 3;

// Whether `tz` starts in the short form below: three ASCII letters, then a
// digit, or a sign and a digit.
bool HasShortForm(std::string_view tz);

// Reads a TZ text of the tool's own short form: three ASCII letters, then a
// whole number of hours west of UTC ("JST-9", "EST5EDT"), optionally followed
// by a daylight name. Daylight saving applies where the first ASCII letter
// anywhere after the hours starts three letters in a row, whatever stands
// before it or after them, as the window has always looked for it: the
// minutes, a daylight offset and a transition rule are read past and not
// used ("CET-1CEST,M3.5.0" gives -3600 with daylight, and so does
// "EST5:00EDT4"); a letter or two alone ("EST5E") is no daylight name.
// Returns nothing for a text not of that form, including one whose hours do
// not fit a 32-bit count of seconds; the caller then uses the system zone.
std::optional<ZoneSettings> ZoneFromTzText(std::string_view tz);

// The same from the text's parts, read once (ShortFormParts.h), for a
// caller that also says what the parts hold.
std::optional<ZoneSettings> ZoneFromParts(const ShortFormParts& parts);

// The zone the active platform gives: TZ when it has the short form above,
// else the system's own zone.
ZoneSettings PlatformZoneSettings();

// Fills the process-wide settings with PlatformZoneSettings. Call once at
// start-up, before anything else here.
void LoadZoneSettings();

// Sets the process-wide settings to a zone already read, as LoadZoneSettings
// would have read it from the same TZ.
void UseZoneSettings(const ZoneSettings& zone);

// The process-wide settings; UTC until LoadZoneSettings has run.
const ZoneSettings& CurrentZoneSettings();

// Where standard time lies, as a person reads it: "UTC+9", "UTC-5",
// "UTC", and "UTC+5:30" for a zone off the hour.
std::string UtcOffsetText(const ZoneSettings& zone);

}  // namespace timerules
