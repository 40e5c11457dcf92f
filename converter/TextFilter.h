// Values, or dates, where they stand inside text (--in-text, --fields):
// each one picked is replaced by its date (its value), or kept with the
// answer beside it in brackets, and every other byte of the stream is
// written as it came: line ends of every kind, NUL bytes, bytes that are
// not UTF-8, a byte-order mark. A line of any length passes in bounded
// memory, and what is converted is handed on at every short read, so that
// a live stream's lines come out as they come in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "FieldList.h"
#include "Moment.h"
#include "MomentDate.h"
#include "Output.h"
#include "Refusal.h"
#include "Streams.h"
#include "TextStage.h"
#include "Zone.h"

namespace convert {

struct PickSettings {
  // Fields (--fields), split at each `delimiter` byte or, without one, at
  // runs of blanks; without fields, every number or date standing alone.
  std::optional<FieldList> fields;
  std::size_t block = std::size_t{256} << 10;
  DigitRange digits;  // the digit counts of a number standing alone
  std::optional<char> delimiter;
  bool toValue = false;   // dates to values, rather than values to dates
  bool annotate = false;  // keep what was picked, the answer beside it: 1000000000[Sun Sep …]
  bool strict = false;    // tell of each one picked that has no answer
  valuetext::Unit unit = valuetext::Unit::kSeconds;  // what a number counts
  valuetext::DateForm dateForm = valuetext::DateForm::kTool;
  timerules::ZoneSettings zone{};  // what dates are read and written in
};

// Where something picked stands: its line from 1 (0 for an argument), and
// its field from 1 (0 when it was found in the text).
struct Place {
  std::uint64_t line = 0;
  std::uint64_t field = 0;
};

// Told of each one picked that has no answer (a value outside the 32-bit
// range, a date that has no value, a picked field that is neither) under
// `strict`: where it is, its text, and why. It stays as it was.
using RefusedPick = std::function<void(Place, std::string_view text, const Refusal& why)>;

// The filter as a stage, for a stream whose text is fed to it.
std::unique_ptr<TextStage> PickingStage(const PickSettings& settings, Output& out,
                                        RefusedPick refused);

// Converts `in` into `out`; stops early once `out` has failed. Returns 0,
// or the errno value of a failed read.
int FilterText(Source& in, Output& out, const PickSettings& settings, const RefusedPick& refused);

// One argument, as one line of text ending in `lineEnd`.
void PickInArgument(std::string_view text, std::string_view lineEnd, Output& out,
                    const PickSettings& settings, const RefusedPick& refused);

}  // namespace convert
