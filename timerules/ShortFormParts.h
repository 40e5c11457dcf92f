// Where the parts of a short-form TZ text lie, for a caller that must say
// what the window's reading (ZoneFromTzText) leaves out: the minutes and
// seconds after the hours, a daylight offset and a transition rule, which
// the tool's own daylight rule replaces, and anything that is no part of
// the form at all.
//
// The form is POSIX's, as far as the tool reads it:
//   std hours [:mm[:ss]] [dst [offset] [,date[/time],date[/time]]]
// where std is three ASCII letters and dst three or more, hours is an
// optional sign and digits, and a date is Jn (1-365), n (0-365) or Mm.w.d.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace timerules {

// POSIX's limit on a zone's hours from UTC, for the standard offset and the
// daylight offset alike.
inline constexpr int kLargestZoneHours = 24;

// A number of the daylight offset or the transition rule, each with its
// own range.
enum class ShortFormField {
  kOffsetHours,      // a daylight offset's hours, 0-24
  kMinutes,          // 0-59, in an offset or a transition time
  kSeconds,          // 0-59, likewise
  kJulianDay,        // Jn, 1-365
  kDayOfYear,        // n, 0-365
  kMonth,            // Mm.w.d: m, 1-12
  kWeek,             // w, 1-5
  kWeekday,          // d, 0-6, 0 being Sunday
  kTransitionHours,  // /time's hours, 0-167
};

// A number written where the form has one, but outside that number's range.
struct ShortFormFault {
  ShortFormField field = ShortFormField::kMonth;
  std::string_view digits;  // as written, a view into the text
};

struct ShortFormParts {
  // The hours west of UTC as written; beyond a million they read as a
  // million, which is as unusable.
  std::int64_t hoursWest = 0;
  std::string_view minutes;         // ":30", ":00:15", or ""
  std::string_view daylightName;    // "EDT", "CEST", or ""
  std::string_view daylightOffset;  // "4", "+4:30" after the daylight name, or ""
  std::string_view rule;            // ",M3.2.0,M11.1.0", or ""
  std::string_view rest;            // what follows that is none of these, or ""
  // Whether the window sees daylight saving in the text: a daylight name,
  // or, where there is none, three letters in a row at the first letter of
  // the rest ("JST-9:00 foo"), as it has always looked for one.
  bool windowDaylight = false;
  // The first number out of its range in the daylight offset or the rule,
  // whose text is in daylightOffset or rule all the same.
  std::optional<ShortFormFault> fault;
};

// The parts of `tz`, or nothing when it does not start in the short form
// (HasShortForm). The parts are views into `tz`.
std::optional<ShortFormParts> ReadShortFormParts(std::string_view tz);

// Whether a part counts at all: ":30" does, ":00" does not.
bool HasNonZeroDigits(std::string_view text);

}  // namespace timerules
