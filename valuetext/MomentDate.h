// The date of a moment (Moment.h) under the process-wide zone, in the
// tool's own form with the fraction after the seconds
// ("Sun Sep 09 10:46:40.123456 2001"), or in ISO 8601's, which sorts as
// text and carries the zone's offset at that moment, daylight included
// ("2001-09-09T10:46:40.123456+09:00").
#pragma once

#include <cstddef>
#include <span>

#include "Moment.h"
#include "ValueText.h"

namespace valuetext {

enum class DateForm { kTool, kIso };

// The date and a line feed, written into `out`; returns the length, or 0
// (nothing written) where the moment's whole second has no local time.
std::size_t WriteMomentDateLine(const Moment& moment, DateForm form,
                                std::span<char, kLineCapacity> out);

}  // namespace valuetext
