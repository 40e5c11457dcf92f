// How a platform's own zone becomes the tool's zone settings, whichever
// platform reads it (the C library's zone files, the browser's Date).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Zone.h"

namespace timerules {

// The zone as Windows reports the same zone: standard time is the
// westernmost offset the zone uses in `year` (sampled at noon UTC of every
// day), and it has daylight saving when it uses more than one. The zone
// data's own daylight flags are no guide: Irish winter time is a *negative*
// daylight period there, and the C library's `daylight` is set by any
// daylight time in a zone's history (Tokyo's in 1948-51).
// `offsetAt(t)` gives the seconds east of UTC that the zone's clock shows at
// t seconds since the epoch, or nothing where it cannot tell. UTC when no
// day could be read or an offset lies beyond any zone there is.
ZoneSettings ZoneOfYear(int year,
                        const std::function<std::optional<std::int64_t>(std::int64_t)>& offsetAt);

}  // namespace timerules
