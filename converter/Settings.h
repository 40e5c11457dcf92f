// What a conversion is to do, made once from the options (the command
// line's, or the page's controls') and held by const reference by
// everything that converts: the converter, its stage and its picker.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DateFormat.h"
#include "FieldList.h"
#include "Moment.h"
#include "MomentDate.h"
#include "Zone.h"

namespace convert {

// Where the values or dates of a stream are.
enum class Mode {
  kWholeLines,  // one a line: VALUE<TAB>DATE for a value, the value for a date
  kInText,      // every number or date standing alone in text (--in-text)
  kFields,      // in the picked fields of each line (--fields)
  kJsonLines,   // in the members' values of each line of JSON (--json)
};

struct Settings {
  // The most the converter takes in at once: the size of its room, which
  // the read loop reads into. Larger blocks cost fresh pages, which are
  // dear on a virtual machine, for few system calls saved.
  static constexpr std::size_t kBlock = std::size_t{256} << 10;

  // Larger members first, so that the value packs without holes.
  FieldList fields;  // the fields picked, under kFields (--fields)
  // The members picked, under kJsonLines: those of these names, or every
  // one where there are none (--key).
  std::vector<std::string> keys;
  // The zone every date is read and written in: the run's own, handed
  // over, never the process's read back.
  timerules::ZoneSettings zone{};
  // What ends a command-line argument's line of text, in text and fields,
  // where every byte comes out as it came: the platform's line end.
  std::string_view argumentEnd = "\n";
  // kBlock, but for tests, which make it small so that lines cross the
  // edges of blocks as they do in large inputs.
  std::size_t block = kBlock;
  DigitRange digits;  // of a number standing alone in text (--digits)
  Mode mode = Mode::kWholeLines;
  valuetext::Unit unit = valuetext::Unit::kSeconds;  // what a value counts (--unit)
  bool unitByDigits = false;  // each number's digits tell its unit (--unit=auto, UnitByDigits.h)
  valuetext::DateForm dateForm = valuetext::DateForm::kTool;  // how a date is written (--iso)
  // A form of the user's own, written and read in the place of dateForm's
  // (--format).
  std::optional<valuetext::DateFormat> format;
  // Fields split at each of this byte (-d), or without one at runs of
  // blanks.
  std::optional<char> delimiter;
  bool toValue = false;  // dates to values (--to-value)
  // Keep what was picked, the answer beside it in brackets (--annotate):
  // 1000000000[Sun Sep …].
  bool annotate = false;
  // Tell of each line, value or date that has no answer (--strict), rather
  // than read it as the window's value field would, or leave it.
  bool strict = false;
};

// Whether values or dates are picked from inside text rather than whole
// lines: every byte of the stream then comes out as it came.
constexpr bool PicksInText(const Settings& settings) { return settings.mode != Mode::kWholeLines; }

}  // namespace convert
