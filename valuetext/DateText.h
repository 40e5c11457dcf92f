// Reading a local date and time written as text, for the way back from the
// date-time field's text to a value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform.h"

namespace valuetext {

// Reads "YYYY-MM-DD hh:mm:ss" (a 'T' may stand for the space) or the
// date-time field's own form "Sun Sep 09 10:46:40 2001", whose weekday must
// be the date's. Blanks and control characters at either end are ignored.
// Each number has exactly its digits; the fields are not checked against
// the calendar here (ValueOfLocalReading does that). For text of neither
// form, or a weekday that is not the date's, returns nothing and puts the
// reason in `why`.
std::optional<timerules::ClockReading> ReadDateText(std::string_view text,
                                                    std::string* why = nullptr);

}  // namespace valuetext
