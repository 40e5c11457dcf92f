// horvande-convert's options, each once: its names, its argument and the
// words that argument may be, its help, and whether the page offers it.
// The parser finds them here, and --help is written from them in this
// order; the completions, both manuals and the page's choices are held to
// them by tests (option_table_tests, option_sets.sh).
#pragma once

#include <span>
#include <string_view>

namespace convert {

enum class OptionName {
  kFile,
  kLabel,
  kStrict,
  kToValue,
  kTz,
  kInText,
  kDigits,
  kFields,
  kDelimiter,
  kJson,
  kKey,
  kAnnotate,
  kUnit,
  kIso,
  kFormat,
  kHelp,
  kVersion,
};

// What --unit takes, in the order of valuetext::Unit.
inline constexpr std::string_view kUnitChoices[] = {"s", "ms", "us", "ns", "auto"};

struct OptionInfo {
  OptionName option;
  char letter = '\0';         // '\0' for an option with a long name only
  std::string_view name;      // the long name, without its "--"
  std::string_view argument;  // what it takes, as --help names it; empty for a switch
  // The words the argument must be one of, where it is one of a few.
  std::span<const std::string_view> choices;
  // What it does, as --help says it after its names: lines of English
  // without their indent, a message of the catalogue.
  const char* help = nullptr;
  // Whether the page's many-values part offers it among its choices.
  bool inPage = false;
};

std::span<const OptionInfo> AllOptions();

// The option of that long name, or of that letter; null for none.
const OptionInfo* OptionNamed(std::string_view name);
const OptionInfo* OptionLettered(char letter);
// The table's row of `option`.
const OptionInfo& OptionOf(OptionName option);

}  // namespace convert
