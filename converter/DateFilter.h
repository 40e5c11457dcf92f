// --to-value: dates and times back to values, one a line of a stream, or
// one an argument.
#pragma once

#include <memory>

#include "DateText.h"
#include "Output.h"
#include "Refusal.h"
#include "Settings.h"
#include "TextStage.h"

namespace convert {

// Why a date has no value, as messages say it.
Refusal RefusalOf(const valuetext::DateAnswer& answer);

// The filter as a stage, by `settings`, which it holds to the end: each
// line's value in the settings' unit and zone, its fraction after the
// seconds, and a line feed. A line with no value is told to `refused` and
// gives an empty output line, so that every input line has one; an
// argument with none gives nothing.
std::unique_ptr<TextStage> DateLinesStage(const Settings& settings, Output& out, Refused refused);

}  // namespace convert
