// The date of a moment (Moment.h) in a zone, in the tool's own form with
// the fraction after the seconds ("Sun Sep 09 10:46:40.123456 2001"), or
// in ISO 8601's, which sorts as text and carries the zone's offset at that
// moment, daylight included ("2001-09-09T10:46:40.123456+09:00").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "Moment.h"
#include "ValueText.h"
#include "Zone.h"

namespace valuetext {

enum class DateForm { kTool, kIso };

// Whether ISO 8601's form can carry the zone's offsets, its standard one
// and its daylight one: less than a day from UTC, in whole minutes, as
// "+hh:mm" holds them and the way back reads them.
bool IsoWritesZone(const timerules::ZoneSettings& zone);

// The clock of `zone`, standard or daylight, that ISO 8601's form cannot
// hold, as a zone of its own without daylight saving (for its UTC±h text);
// nothing where IsoWritesZone.
std::optional<timerules::ZoneSettings> ClockIsoCannotHold(const timerules::ZoneSettings& zone);

// The date in `zone` and a line feed, written into `out`; returns the
// length, or 0 (nothing written) where the moment's whole second has no
// local time there, or, for kIso, where IsoWritesZone(zone) is false.
std::size_t WriteFormedDateLine(const Moment& moment, DateForm form,
                                const timerules::ZoneSettings& zone,
                                std::span<char, kLineCapacity> out);

// The same for a whole second, inline for what every filter's loop writes
// most: in the tool's form it is the window's own line, written straight,
// without a moment made for it (a tenth of a whole line's work).
inline std::size_t WriteWholeSecondDateLine(std::int32_t value, DateForm form,
                                            const timerules::ZoneSettings& zone,
                                            std::span<char, kLineCapacity> out) {
  if (form == DateForm::kTool) return WriteLocalTimeLine(value, zone, out);
  return WriteFormedDateLine({value, {}}, form, zone, out);
}

// The same for any moment.
inline std::size_t WriteMomentDateLine(const Moment& moment, DateForm form,
                                       const timerules::ZoneSettings& zone,
                                       std::span<char, kLineCapacity> out) {
  if (moment.fraction.digits == 0) return WriteWholeSecondDateLine(moment.value, form, zone, out);
  return WriteFormedDateLine(moment, form, zone, out);
}

}  // namespace valuetext
