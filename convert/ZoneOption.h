// Whether a --tz TEXT can be used. The window takes any TZ and falls back
// to the system's zone in silence; a script that names a zone on the command
// line wants to know when it gets another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace convert {

struct ZoneCheck {
  // Why it cannot be used; empty when it can.
  std::string error;
  // What a usable zone's reading leaves out, one message each.
  std::vector<std::string> warnings;
};

// Usable: the tool's short form ("JST-9", "EST5EDT") with nothing after it
// but what POSIX allows there, and hours within 24 of UTC; or the name of a
// zone installed on the system ("Asia/Tokyo"), or an absolute path to one,
// where the system has zone files. The short form's minutes ("IST-5:30"),
// daylight offset and transition rule ("EST5EDT4,M3.2.0,M11.1.0") are
// usable with a warning each, as the tool's reading drops them.
ZoneCheck CheckZoneOption(std::string_view tz);

}  // namespace convert
