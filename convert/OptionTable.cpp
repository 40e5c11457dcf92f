#include "OptionTable.h"

#include <algorithm>
#include <array>

namespace convert {
namespace {

constexpr std::array kOptions{
    OptionInfo{OptionName::kFile, 'f', "file", "FILE"},
    OptionInfo{OptionName::kLabel, '\0', "label", "TEXT"},
    OptionInfo{OptionName::kStrict, '\0', "strict", ""},
    OptionInfo{OptionName::kToValue, '\0', "to-value", ""},
    OptionInfo{OptionName::kTz, '\0', "tz", "TEXT"},
    OptionInfo{OptionName::kInText, 't', "in-text", ""},
    OptionInfo{OptionName::kDigits, '\0', "digits", "N-M"},
    OptionInfo{OptionName::kFields, 'k', "fields", "LIST"},
    OptionInfo{OptionName::kDelimiter, 'd', "delimiter", "DELIM"},
    OptionInfo{OptionName::kAnnotate, 'a', "annotate", ""},
    OptionInfo{OptionName::kUnit, '\0', "unit", "UNIT"},
    OptionInfo{OptionName::kIso, '\0', "iso", ""},
    OptionInfo{OptionName::kHelp, 'h', "help", ""},
    OptionInfo{OptionName::kVersion, 'V', "version", ""},
};

const OptionInfo* Found(auto matches) {
  const auto* found = std::find_if(kOptions.begin(), kOptions.end(), matches);
  return found == kOptions.end() ? nullptr : found;
}

}  // namespace

std::span<const OptionInfo> AllOptions() { return kOptions; }

const OptionInfo* OptionNamed(std::string_view name) {
  return Found([name](const OptionInfo& info) { return info.name == name; });
}

const OptionInfo* OptionLettered(char letter) {
  if (letter == '\0') return nullptr;
  return Found([letter](const OptionInfo& info) { return info.letter == letter; });
}

}  // namespace convert
