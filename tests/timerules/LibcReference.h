// The C library's own zone code as an independent reference for the time
// rules: the same texts from strftime over gmtime_r / localtime_r.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Zone.h"

namespace timerules::reference {

// A zone of the tool with its equivalent in POSIX TZ rules. The tool's one
// daylight rule is the US rule before 2007: April's first Sunday from 1987,
// its last Sunday before, and October's last Sunday, switching at 02:00
// standard time.
struct ReferenceZone {
  ZoneSettings zone;
  std::string rulesFrom1987;    // POSIX TZ text for local years from 1987
  std::string rulesBefore1987;  // and before; the same for a fixed zone
  const char* name;
};

// Names the zone in test output instead of dumping its bytes.
void PrintTo(const ReferenceZone& zone, std::ostream* out);

// UTC+9, UTC, UTC-5, UTC-9:30 without daylight saving; UTC-5 and UTC+1 with.
std::vector<ReferenceZone> ReferenceZones();

// What the C library shows for `value` in `zone`, with the line feed; nothing
// below the zone's first representable moment. Changes TZ for the process.
std::optional<std::string> ReferenceText(std::int32_t value, const ReferenceZone& zone);

// Makes the C library use the zone's rules for the given local year.
void UseReferenceRules(const ReferenceZone& zone, int year);

// The UTC calendar year of a time.
int UtcYearOf(std::time_t t);

// The values at which the reference's daylight flag changes, 1970..2038.
std::vector<std::int32_t> ReferenceSwitches(const ReferenceZone& zone);

// The tool's text for the same value, in the same shape.
std::optional<std::string> ToolText(std::int32_t value, const ZoneSettings& zone);

}  // namespace timerules::reference
