// horvande-convert's command line, read into what the run is to do.
//
// An argument that starts with "-" and a character other than a digit is an
// option ("-5" is a value, "-" alone standard input); "--" ends the options.
// Options and inputs may come in any order; the inputs are answered in
// theirs.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FieldList.h"
#include "Moment.h"
#include "Settings.h"
#include "Zone.h"

namespace convert {

struct Input {
  enum class Kind {
    kText,           // a VALUE or DATE given on the command line
    kStandardInput,  // "-", or no input at all
    kFile,           // -f FILE: one VALUE or DATE a line
  };
  Kind kind = Kind::kText;
  std::string_view text;  // the argument, or the file's name

  friend bool operator==(const Input&, const Input&) = default;
};

struct Options {
  bool help = false;     // set alone: parsing stops at --help
  bool version = false;  // and at --version
  bool toValue = false;
  bool strict = false;
  // Values inside text, rather than one a line: every number standing
  // alone (--in-text, with --digits), or picked fields (--fields, -d).
  bool inText = false;
  DigitRange digits;
  std::optional<FieldList> fields;
  std::optional<char> delimiter;
  bool annotate = false;
  valuetext::Unit unit = valuetext::Unit::kSeconds;  // what a value counts (--unit)
  bool iso = false;                                  // dates in ISO 8601's form (--iso)
  std::optional<std::string_view> tz;                // the last --tz given
  // What messages call the standard input (--label): a piece of a file
  // that a parallel run hands the program, named by which piece it is.
  std::optional<std::string_view> label;
  std::vector<Input> inputs;  // never empty: standard input by default
};

struct UsageError {
  std::string message;  // without the program's name
};

std::variant<Options, UsageError> ParseOptions(std::span<const std::string_view> arguments);

// What the run converts, by `options`, in `zone`: the one set of settings
// every input of the run is converted by. `argumentEnd` ends an argument's
// line of text.
Settings SettingsOf(const Options& options, const timerules::ZoneSettings& zone,
                    std::string_view argumentEnd);

}  // namespace convert
