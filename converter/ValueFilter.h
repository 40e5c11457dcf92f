// The forward filter: every line of a stream becomes VALUE<TAB>DATE, the
// value as the value field reads the line and the date-time field's text.
// One output line per input line, in input order, whatever the lines'
// lengths and wherever the read blocks happen to cut them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "MomentDate.h"
#include "Output.h"
#include "Streams.h"
#include "TextStage.h"
#include "WholeValue.h"
#include "Zone.h"

namespace convert {

struct FilterSettings {
  // The most read at once. Tests make it small, so that lines cross the
  // edges of blocks as they do in large inputs. Larger blocks cost fresh
  // pages, which are dear on a virtual machine, for few system calls saved.
  std::size_t block = std::size_t{256} << 10;
  // Refuse lines that are not a whole value (--strict), rather than read
  // them as the value field would.
  bool strict = false;
  valuetext::DateForm form = valuetext::DateForm::kTool;  // of each line's date
  timerules::ZoneSettings zone{};                         // and its zone
};

// Told of each line refused under `strict`: its number from 1, its text (a
// long line's first part only) and why. Its output line is empty.
using RefusedValue = std::function<void(std::uint64_t line, std::string_view text, ValueFault)>;

// The filter as a stage: each line of the text it is fed becomes its output
// line in `out`, one for one.
std::unique_ptr<TextStage> ValueLinesStage(Output& out, const FilterSettings& settings,
                                           RefusedValue refused);

// Converts every line of `in` into `out`, handing on what is converted
// whenever a read returns less than was asked for, so that a live stream's
// lines come out as they come in. Stops early when `out` has failed.
// Returns 0, or the errno value of a failed read.
int FilterValues(Source& in, Output& out, const FilterSettings& settings,
                 const RefusedValue& refused);

}  // namespace convert
