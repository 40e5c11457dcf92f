// The forward filter: every line of a stream becomes VALUE<TAB>DATE, the
// value as the value field reads the line and the date-time field's text.
// One output line per input line, in input order, whatever the lines'
// lengths and wherever the read blocks happen to cut them.
#pragma once

#include <memory>

#include "Output.h"
#include "Refusal.h"
#include "Settings.h"
#include "TextStage.h"

namespace convert {

// The filter as a stage, by `settings`, which it holds to the end: each
// line of the text it is fed becomes its output line in `out`, one for one.
// A line refused under --strict is told to `refused`, and its output line
// is empty. An argument gives its date alone, or under --strict nothing.
std::unique_ptr<TextStage> ValueLinesStage(const Settings& settings, Output& out, Refused refused);

}  // namespace convert
