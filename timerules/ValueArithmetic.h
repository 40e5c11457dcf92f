// Moving and cutting values. All of it is 32-bit arithmetic that wraps around
// in two's complement on purpose: one second past 2147483647 is -2147483648.
#pragma once

#include <cstdint>

namespace timerules {

// value + seconds, wrapped to 32 bits.
std::int32_t WrappingAdd(std::int32_t value, std::int32_t seconds);

// value cut to a whole hour, dividing toward zero (-5000 becomes -3600).
std::int32_t CutToHour(std::int32_t value);

// Start of the UTC calendar day of `value`, moved back nine hours: midnight
// in UTC+9 of that date, whatever the zone settings. Divides toward zero and
// wraps, so -2147483648 gives 2147462896.
std::int32_t CutToDayInUtcPlus9(std::int32_t value);

}  // namespace timerules
