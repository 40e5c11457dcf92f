// Turning the local wall clock into a value.
#pragma once

#include <cstdint>

#include "Platform.h"
#include "Zone.h"

namespace timerules {

// The value for a local wall-clock reading under `zone`, or -1 when the
// reading lies outside 1970..2038, or the value would not be in (0, 2^31 - 1].
// During the daylight period the wall clock is an hour ahead of standard time.
std::int32_t ValueFromClock(const ClockReading& clock, const ZoneSettings& zone);

// The active platform's clock now, under the process-wide zone settings.
std::int32_t CurrentValue();

}  // namespace timerules
