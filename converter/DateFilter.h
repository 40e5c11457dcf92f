// --to-value: dates and times back to values, one DATE given on the command
// line or one a line of a stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "DateText.h"
#include "Moment.h"
#include "Output.h"
#include "Refusal.h"
#include "Streams.h"
#include "TextStage.h"
#include "Zone.h"

namespace convert {

// Told of each DATE that has no value: its line's number from 1 (0 for a
// DATE on the command line), its text (a long line's first part only), and
// why.
using RefusedDate =
    std::function<void(std::uint64_t line, std::string_view text, const Refusal& why)>;

// Why a date has no value, as messages say it.
Refusal RefusalOf(const valuetext::DateAnswer& answer);

// Writes the value of `text` in `zone`, in `unit` and with the fraction
// written after its seconds, and a line feed to `out`, or, when it has
// none, tells `refused`.
void WriteDateValue(std::string_view text, Output& out, const RefusedDate& refused,
                    const timerules::ZoneSettings& zone,
                    valuetext::Unit unit = valuetext::Unit::kSeconds);

// The same for each line of the text it is fed, as a stage; a line with
// no value gives an empty output line, so that every input line has one.
std::unique_ptr<TextStage> DateLinesStage(Output& out, RefusedDate refused,
                                          const timerules::ZoneSettings& zone,
                                          valuetext::Unit unit = valuetext::Unit::kSeconds);

// Every line of `in` as above, read `block` bytes at a time, handed on at
// every short read as the value filter does. A line with no value gives an
// empty output line, so that every input line has one. Returns 0, or the
// errno value of a failed read.
int FilterDates(Source& in, Output& out, std::size_t block, const RefusedDate& refused,
                const timerules::ZoneSettings& zone);

}  // namespace convert
