// horvande-convert's options, each once: the parser finds them here, and
// --help lists them in this order. The completions and both manuals are
// held to the same set by a test.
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
  kAnnotate,
  kUnit,
  kIso,
  kHelp,
  kVersion,
};

struct OptionInfo {
  OptionName option;
  char letter;                // '\0' for an option with a long name only
  std::string_view name;      // the long name, without its "--"
  std::string_view argument;  // what it takes, as --help names it; empty for a switch
};

std::span<const OptionInfo> AllOptions();

// The option of that long name, or of that letter; null for none.
const OptionInfo* OptionNamed(std::string_view name);
const OptionInfo* OptionLettered(char letter);

}  // namespace convert
