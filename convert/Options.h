// horvande-convert's command line, read into what the run is to do.
//
// An argument that starts with "-" and a character other than a digit is an
// option ("-5" is a value, "-" alone standard input); "--" ends the options.
// Options and inputs may come in any order; the inputs are answered in
// theirs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "FieldList.h"
#include "Moment.h"
#include "OptionTable.h"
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
  bool unitByDigits = false;                         // --unit=auto
  std::optional<valuetext::DateFormat> format;       // --format
  bool json = false;                                 // --json
  std::vector<std::string> keys;                     // --key
  bool iso = false;                                  // dates in ISO 8601's form (--iso)
  std::optional<std::string_view> tz;                // the last --tz given
  // What messages call the standard input (--label): a piece of a file
  // that a parallel run hands the program, named by which piece it is.
  std::optional<std::string_view> label;
  std::vector<Input> inputs;
  // Each option given, by OptionName, a bit each.
  std::uint32_t given = 0;
  bool Given(OptionName option) const {
    return (given >> static_cast<unsigned>(option) & 1U) != 0;
  }  // never empty: standard input by default
};

struct UsageError {
  std::string message;  // without the program's name
  // The long name of the option at fault, for a front end to point at its
  // control; empty where no one option is (an unknown one, say).
  std::string_view option;
};

std::variant<Options, UsageError> ParseOptions(std::span<const std::string_view> arguments);

// Whether `option` goes with the others `options` hold: --delimiter with
// --fields, --digits with --in-text, and so on. What --help's lines say,
// what the parser refuses, and what the page's controls follow.
bool OptionApplies(OptionName option, const Options& options);

// What the run converts, by `options`, in `zone`: the one set of settings
// every input of the run is converted by. `argumentEnd` ends an argument's
// line of text.
Settings SettingsOf(const Options& options, const timerules::ZoneSettings& zone,
                    std::string_view argumentEnd);

}  // namespace convert
