// Where the parts of a short-form TZ text lie, for a caller that must say
// what the window's reading (ZoneFromTzText) leaves out: the minutes after
// the hours, a daylight offset and a transition rule, which the tool's own
// daylight rule replaces, and anything that is no part of the form at all.
//
// The form is POSIX's, as far as the tool reads it:
//   std hours [:mm[:ss]] [dst [offset] [,date[/time],date[/time]]]
// where std and dst are exactly three ASCII letters, hours is an optional
// sign and digits, and a date is Jn (1-365), n (0-365) or Mm.w.d.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace timerules {

struct ShortFormParts {
  // The hours west of UTC as written; beyond a million they read as a
  // million, which is as unusable.
  std::int64_t hoursWest = 0;
  std::string_view minutes;         // ":30", ":00:15", or ""
  std::string_view daylightName;    // "EDT", or ""
  std::string_view daylightOffset;  // "4", "+4:30" after the daylight name, or ""
  std::string_view rule;            // ",M3.2.0,M11.1.0", or ""
  std::string_view rest;            // what follows that is none of these, or ""
};

// The parts of `tz`, or nothing when it does not start in the short form
// (HasShortForm). The parts are views into `tz`.
std::optional<ShortFormParts> ReadShortFormParts(std::string_view tz);

// Whether the minutes part counts at all: ":30" does, ":00" does not.
bool HasNonZeroDigits(std::string_view text);

}  // namespace timerules
