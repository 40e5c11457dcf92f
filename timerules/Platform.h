// The one seam between the time rules and the machine they run on: the TZ
// variable, the system's zone and the local clock. The rules never read the
// environment or the clock themselves, so tests can hand them fixed ones.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Zone.h"

namespace timerules {

// A reading of the local wall clock, in whole seconds.
struct ClockReading {
  int year = 1970;  // calendar year
  int month = 1;    // [1, 12]
  int day = 1;      // [1, 31]
  int hour = 0;     // [0, 23]
  int minute = 0;   // [0, 59]
  int second = 0;   // [0, 59]

  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// What a TZ text other than the short form names, as far as a zone file
// goes ("Asia/Tokyo", ":Asia/Tokyo", an absolute path to a zone file).
enum class ZoneName {
  kInstalled,       // a whole zone file the system reads
  kNotFound,        // nothing there, or no zone's name at all
  kDamaged,         // a file there, but no whole zone file
  kDirectory,       // a folder of zones, not a zone
  kNotRegularFile,  // a device, a FIFO, a socket
};

// A zone's name as TZ may write it, ":Asia/Tokyo", without the colon that
// POSIX puts before a name the system defines.
inline std::string_view WithoutLeadingColon(std::string_view tz) {
  if (tz.starts_with(':')) tz.remove_prefix(1);
  return tz;
}

class Platform {
 public:
  virtual ~Platform() = default;

  // The text of the TZ environment variable, or nothing when it is unset.
  virtual std::optional<std::string> TzVariable() = 0;

  // Sets TZ for the rest of the run, as a command line that names a zone
  // does before LoadZoneSettings; TzVariable gives it from then on.
  virtual void SetTzVariable(const std::string& text) = 0;

  // The operating system's own zone: its standard offset and whether its
  // current rules observe daylight saving. Only asked for when TZ is not in
  // the tool's short form; from then on the local clock follows this zone.
  virtual ZoneSettings SystemZone() = 0;

  // The local wall-clock date and time now.
  virtual ClockReading LocalClock() = 0;

  // What `name` names on this system, as a TZ value other than the short
  // form. Nothing is found where the system has no zone files.
  virtual ZoneName CheckZoneName(const std::string& name) {
    (void)name;
    return ZoneName::kNotFound;
  }

  // Whether zones are named here at all: false where only the short form
  // gives a zone (Windows).
  virtual bool ZonesHaveNames() { return false; }

  bool NamesInstalledZone(const std::string& name) {
    return CheckZoneName(name) == ZoneName::kInstalled;
  }
};

// Where the zone comes from for a TZ text (or none, unset), as
// LoadZoneSettings reads it: the short form, a zone the platform knows by
// that name, or the system's zone, for an unset TZ or one that gives no zone.
enum class ZoneSource { kShortForm, kNamedZone, kSystemZone, kSystemZoneInstead };
ZoneSource ZoneSourceOf(Platform& platform, const std::optional<std::string>& tz);

// The platform of the machine the tool runs on (one implementation per OS).
Platform& HostPlatform();

// The platform the process-wide functions use; HostPlatform() unless a test
// has installed another with UsePlatform. The platform must outlive its use.
Platform& ActivePlatform();
void UsePlatform(Platform& platform);

}  // namespace timerules
