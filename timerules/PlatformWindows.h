// The platform seam on Windows, with the reading of the system zone open to
// tests.
#pragma once

#include <windows.h>

#include "Zone.h"

namespace timerules {

// The tool's settings for a zone as Windows describes it: the standard
// offset is Bias + StandardBias minutes west of UTC, and daylight saving applies when the
// zone has a daylight date and its daylight time differs from standard time
// (a zone with a zero DaylightBias never moves its clocks).
ZoneSettings ZoneFromTimeZoneInformation(const TIME_ZONE_INFORMATION& zone);

}  // namespace timerules
