// Values, or dates, where they stand inside text (--in-text, --fields):
// each one picked is replaced by its date (its value), or kept with the
// answer beside it in brackets, and every other byte of the stream is
// written as it came: line ends of every kind, NUL bytes, bytes that are
// not UTF-8, a byte-order mark. A line of any length passes in bounded
// memory.
#pragma once

#include <memory>

#include "Output.h"
#include "Refusal.h"
#include "Settings.h"
#include "TextStage.h"

namespace convert {

// The filter as a stage, by `settings` (in text, or fields), which it
// holds to the end. A value or date picked that has no answer stays as it
// was; under --strict, `refused` is told of it.
std::unique_ptr<TextStage> PickingStage(const Settings& settings, Output& out, Refused refused);

}  // namespace convert
