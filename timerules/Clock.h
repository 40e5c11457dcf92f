// Turning the local wall clock into a value.
#pragma once

#include <cstdint>
#include <optional>

#include "Platform.h"
#include "Zone.h"

namespace timerules {

// The value for a local wall-clock reading under `zone`, or -1 when the
// reading lies outside 1970..2038, or the value would not be in (0, 2^31 - 1].
// During the daylight period the wall clock is an hour ahead of standard time.
std::int32_t ValueFromClock(const ClockReading& clock, const ZoneSettings& zone);

// Whether the reading names a date of the tool's calendar (every fourth
// year a leap year) and a time of day from 00:00:00 to 23:59:59.
bool IsCalendarReading(const ClockReading& reading);

// The value of a local date and time under `zone`, read by the same rule,
// or nothing when it is no reading at all (month 13, 30 February, 24:00),
// lies before 1970-01-01 00:00:00, or gives a value outside the 32-bit
// range. The repeated autumn hour reads as its standard-time pass; the
// skipped spring hour reads as daylight time, an hour on.
std::optional<std::int32_t> ValueOfLocalReading(const ClockReading& reading,
                                                const ZoneSettings& zone);

// The active platform's clock now, under the process-wide zone settings.
std::int32_t CurrentValue();

}  // namespace timerules
