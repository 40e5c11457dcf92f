// The tool's one daylight-saving rule, the same for every zone that
// observes daylight saving at all; not the zone's own dates.
#pragma once

namespace timerules {

// Whether the daylight hour applies. `hour` is the hour of the day,
// `dayOfYear` counts from 0 = 1 January, `year` is the calendar year (e.g.
// 1987).
//
// In force from May to September; in April from 02:00 on the switch day (the
// first Sunday of April from 1987, the last Sunday before), in October until
// 01:59 on the last Sunday. A dayOfYear outside the year is never in force.
bool InDaylightPeriod(int hour, int dayOfYear, int year);

}  // namespace timerules
