/*
 * Holds the command line's options in one constant table and finds entries by long name, by letter
 * or by OptionName. The three lookups share a linear search that stops at the first match, so
 * names, letters and OptionName values must each be unique for every entry to be reachable. The
 * same order is the one in which --help lists the options. The table is a compile-time constant
 * with static storage, so the pointers, references and span handed out stay valid for the whole
 * run and need no freeing.
 */
#include "OptionTable.h"

#include <algorithm>
#include <array>

#include "Messages.h"

namespace convert {
namespace {

// Each option's help is its lines in --help after its names, in English,
// looked up in the person's language when the help is written: at most 55
// columns a line, since the names take the first 19.
constexpr std::array kOptions{
    OptionInfo{.option = OptionName::kFile,
               .letter = 'f',
               .name = "file",
               .argument = "FILE",
               .choices = {},
               .help = N_("read one VALUE (or DATE) a line from FILE, as from\n"
                          "standard input; - is standard input"),
               .inPage = false},
    OptionInfo{.option = OptionName::kLabel,
               .letter = '\0',
               .name = "label",
               .argument = "TEXT",
               .choices = {},
               .help = N_("call standard input TEXT in messages, as when it is\n"
                          "one piece of a file that runs in parallel convert"),
               .inPage = false},
    OptionInfo{.option = OptionName::kStrict,
               .letter = '\0',
               .name = "strict",
               .argument = "",
               .choices = {},
               .help = N_("refuse a VALUE that is not a whole 32-bit number\n"
                          "(blanks, a sign and digits only), naming it on\n"
                          "standard error, rather than read it as the window does"),
               .inPage = true},
    OptionInfo{.option = OptionName::kToValue,
               .letter = '\0',
               .name = "to-value",
               .argument = "",
               .choices = {},
               .help = N_("print the value of each DATE instead, given as\n"
                          "\"YYYY-MM-DD hh:mm:ss\" (or with T for the space) or as\n"
                          "\"Sun Sep 09 10:46:40 2001\", blanks around it"),
               .inPage = true},
    OptionInfo{.option = OptionName::kTz,
               .letter = '\0',
               .name = "tz",
               .argument = "TEXT",
               .choices = {},
               .help = N_("use the zone TEXT for this run (see below)"),
               .inPage = false},
    OptionInfo{.option = OptionName::kInText,
               .letter = 't',
               .name = "in-text",
               .argument = "",
               .choices = {},
               .help = N_("convert every value standing alone in each line's text\n"
                          "(a sign and 9 or 10 digits, a point and digits after\n"
                          "them or not, that no letter, digit, _ or . touches),\n"
                          "or with --to-value every DATE so standing"),
               .inPage = true},
    OptionInfo{.option = OptionName::kDigits,
               .letter = '\0',
               .name = "digits",
               .argument = "N-M",
               .choices = {},
               .help = N_("with --in-text, pick numbers of N to M digits (9-10)"),
               .inPage = false},
    OptionInfo{.option = OptionName::kFields,
               .letter = 'k',
               .name = "fields",
               .argument = "LIST",
               .choices = {},
               .help = N_("convert the fields in LIST of each line: N, N-M, N- or\n"
                          "-M, joined by commas, counted from 1; one list only"),
               .inPage = true},
    OptionInfo{.option = OptionName::kDelimiter,
               .letter = 'd',
               .name = "delimiter",
               .argument = "DELIM",
               .choices = {},
               .help = N_("with --fields, part fields at each DELIM (one byte), as\n"
                          "cut does, rather than at runs of blanks, as awk does"),
               .inPage = true},
    OptionInfo{.option = OptionName::kJson,
               .letter = '\0',
               .name = "json",
               .argument = "",
               .choices = {},
               .help = N_("read lines of JSON: a member's number (or a string that\n"
                          "holds one) becomes its date as a JSON string, and each\n"
                          "line stays JSON; a line that is none is left as it is"),
               .inPage = true},
    OptionInfo{.option = OptionName::kKey,
               .letter = '\0',
               .name = "key",
               .argument = "NAME[,NAME...]",
               .choices = {},
               .help = N_("with --json, only the members of these names, at any\n"
                          "depth, and all of their numbers; without it, numbers of\n"
                          "a time's digits, as --in-text picks them"),
               .inPage = true},
    OptionInfo{.option = OptionName::kAnnotate,
               .letter = 'a',
               .name = "annotate",
               .argument = "",
               .choices = {},
               .help = N_("with --in-text or --fields, keep what was picked and\n"
                          "write the answer after it in brackets:\n"
                          "1000000000[Sun Sep 09 10:46:40 2001]"),
               .inPage = true},
    OptionInfo{.option = OptionName::kUnit,
               .letter = '\0',
               .name = "unit",
               .argument = "UNIT",
               .choices = kUnitChoices,
               .help = N_("with --in-text, --fields or --to-value, a value counts\n"
                          "UNIT: s (seconds, the default), ms, us or ns; --in-text\n"
                          "then picks 12 or 13, 15 or 16, or 18 or 19 digits;\n"
                          "auto: each number's digits tell its unit, and a date's\n"
                          "fraction of 3, 6 or 9 digits its value's"),
               .inPage = true},
    OptionInfo{.option = OptionName::kIso,
               .letter = '\0',
               .name = "iso",
               .argument = "",
               .choices = {},
               .help = N_("write dates in ISO 8601's form, which sorts, with the\n"
                          "zone's offset: 2001-09-09T10:46:40+09:00 (a zone a day\n"
                          "or more from UTC is refused)"),
               .inPage = true},
    OptionInfo{.option = OptionName::kFormat,
               .letter = '\0',
               .name = "format",
               .argument = "FORMAT",
               .choices = {},
               // xgettext:no-c-format
               .help = N_("write dates in FORMAT, strftime's: %Y-%m-%d %H:%M:%S,\n"
                          "with %N for the fraction (%3N for 3 digits), %:z and %s;\n"
                          "without %N a fraction follows the seconds; --to-value\n"
                          "reads FORMAT back where it names the moment whole"),
               .inPage = true},
    OptionInfo{.option = OptionName::kHelp,
               .letter = 'h',
               .name = "help",
               .argument = "",
               .choices = {},
               .help = N_("print this help and exit"),
               .inPage = false},
    OptionInfo{.option = OptionName::kVersion,
               .letter = 'V',
               .name = "version",
               .argument = "",
               .choices = {},
               .help = N_("print the version and exit"),
               .inPage = false},
};

// Searches the table from its start and returns the first entry for which the predicate holds, or
// null. The auto parameter makes this a template, so each lookup below passes its own lambda
// without a std::function in between. The result points into kOptions itself; no entry is copied.
const OptionInfo* Found(auto matches) {
  // Declaring the result as a pointer relies on std::array's iterators being plain pointers, as
  // they are in libstdc++ and libc++.
  const auto* found = std::find_if(kOptions.begin(), kOptions.end(), matches);
  // The end iterator points one past the last entry and must not be read, so a miss becomes null,
  // which a caller can test without knowing the table.
  return found == kOptions.end() ? nullptr : found;
}

}  // namespace

// The array converts to a span, a pointer and a length over the same entries. OptionLines in the
// help walks it, so an entry added to the table shows up in --help with no further change there.
std::span<const OptionInfo> AllOptions() { return kOptions; }

// The name is compared whole and case counts: "file" finds an entry, while "fi", "File" and
// "--file" give null. Dashes and an attached "=FILE" must therefore be taken off before the call,
// and abbreviations are not resolved here.
const OptionInfo* OptionNamed(std::string_view name) {
  return Found([name](const OptionInfo& info) { return info.name == name; });
}

// Case counts here too: 'V' finds --version, while 'v' gives null.
const OptionInfo* OptionLettered(char letter) {
  // Options without a short form store '\0' as their letter. Without this test, a search for '\0'
  // would match the first of them, --label, instead of finding nothing.
  if (letter == '\0') return nullptr;
  return Found([letter](const OptionInfo& info) { return info.letter == letter; });
}

// Returns a reference, so there is no way to answer that an option is absent. Each OptionName
// passed in must have its entry in kOptions, and a new enumerator needs one before it is looked up
// here.
const OptionInfo& OptionOf(OptionName option) {
  // The pointer is dereferenced without a test, which holds only while the entry exists; Found
  // gives null for a missing one. This differs from the two lookups above, whose argument may name
  // no option and whose callers have to check for null.
  return *Found([option](const OptionInfo& info) { return info.option == option; });
}

}  // namespace convert
