// Whether a --tz TEXT can be used. The window takes any TZ and falls back
// to the system's zone in silence; a script that names a zone on the command
// line wants to know when it gets another.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Zone.h"

namespace convert {

struct ZoneCheck {
  // Why it cannot be used; empty when it can.
  std::string error;
  // What a usable zone's reading leaves out, one message each.
  std::vector<std::string> warnings;
  // The zone a usable short form gives, read from the text this once; none
  // for a zone name, which the system reads.
  std::optional<timerules::ZoneSettings> zone;
};

// Usable: the tool's short form ("JST-9", "EST5EDT") with nothing after it
// but what POSIX allows there, and hours within 24 of UTC; or the name of a
// zone installed on the system ("Asia/Tokyo"), or an absolute path to one,
// where the system has zone files. The short form's minutes ("IST-5:30"),
// daylight offset and transition rule ("EST5EDT4,M3.2.0,M11.1.0") are
// usable with a warning each, as the tool's reading drops them. The error
// says what is wrong: the part no short form has, the number out of its
// range, or what a name leads to instead of a zone file.
ZoneCheck CheckZoneOption(std::string_view tz);

// When `tz`, the TZ variable as the run found it, is set but gives no zone,
// so that the run converts in the system's zone, `zone`, instead: a warning
// that names that zone.
std::optional<std::string> UnusableTzWarning(const std::optional<std::string>& tz,
                                             const timerules::ZoneSettings& zone);

}  // namespace convert
