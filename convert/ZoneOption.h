// Whether a --tz TEXT can be used. The window takes any TZ and falls back
// to the system's zone in silence; a script that names a zone on the command
// line wants to know when it gets another.
#pragma once

#include <string>
#include <string_view>

namespace convert {

struct ZoneCheck {
  bool usable = true;
  // Why it cannot be used, or, when it can, a warning (or nothing).
  std::string message;
};

// Usable: the tool's short form ("JST-9", "EST5EDT"), or the name of a zone
// installed on the system ("Asia/Tokyo"), where the system has zone files.
// A short form with minutes ("IST-5:30") is usable, with a warning that
// only its hours count.
ZoneCheck CheckZoneOption(std::string_view tz);

}  // namespace convert
