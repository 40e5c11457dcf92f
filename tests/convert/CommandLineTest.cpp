// horvande-convert's command line as a script meets it: options and what is
// not one, --strict, -f FILE, --tz that cannot be used, failed reads and
// writes, and input shown in messages.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ConvertTool.h"
#include "FakePlatform.h"
#include "FileStreams.h"
#include "MemoryStreams.h"
#include "OptionTable.h"
#include "Options.h"
#include "Platform.h"
#include "Quote.h"

namespace convert {
namespace {

using testing::MemorySink;
using testing::MemorySource;

// What one run leaves behind, with output and messages kept apart so that a test can check that a
// message went to the one and the converted lines to the other.
struct Result {
  // The tables here expect 0 for a run that finished, warnings included, 1 where an input was
  // refused or a read or write failed, and 2 for a usage error.
  int status;
  std::string out;
  std::string err;
};

// Runs the whole tool in memory: the text of `input` stands for standard input, empty unless
// given. The arguments are views, so their characters must live until the call returns; a
// temporary string built inside the call does. Tests that need a failing stream, or that look at a
// stream afterwards, call Run themselves.
Result RunTool(std::vector<std::string_view> arguments, const std::string& input = "",
               MemorySink out = MemorySink()) {
  MemorySource in(input);
  MemorySink err;
  const int status = Run(arguments, in, out, err);
  return Result{status, out.text, err.text};
}

// The line that closes a usage error. The tables leave it out of their rows, and the checks add it
// or look for it where the status is 2.
constexpr const char* kTry = "Try 'horvande-convert --help' for more information.\n";

// Asks the parser alone, so that the kind, the text and the order of the inputs show without a
// conversion. A dash before a digit makes a value, as in "-5"; a dash before a letter or a sign
// makes an option, known or not. A lone "-" stays standard input even after "--".
TEST(Options, WhatIsAnOptionAndWhatIsAValue) {
  using Kind = Input::Kind;
  // An empty `inputs` can stand for a usage error because a successful parse here has at least one
  // input: no arguments at all still give standard input.
  const struct {
    std::vector<std::string_view> arguments;
    std::vector<Input> inputs;  // empty: a usage error
    const char* note;
  } kCases[] = {
      {{"-5"}, {{Kind::kText, "-5"}}, "a negative value"},
      {{"-"}, {{Kind::kStandardInput, "-"}}, "standard input"},
      {{}, {{Kind::kStandardInput, "-"}}, "no input: standard input"},
      {{"--", "--"}, {{Kind::kText, "--"}}, "after --, -- is a value"},
      {{"--", "-x", "-"}, {{Kind::kText, "-x"}, {Kind::kStandardInput, "-"}}, "after --"},
      {{"+5", " -x"}, {{Kind::kText, "+5"}, {Kind::kText, " -x"}}, "no dash first"},
      {{"-f", "a", "1", "--file=b", "-fc", "--file", "d"},
       {{Kind::kFile, "a"},
        {Kind::kText, "1"},
        {Kind::kFile, "b"},
        {Kind::kFile, "c"},
        {Kind::kFile, "d"}},
       "files in every spelling, in order with values"},
      {{"-f", "-"}, {{Kind::kStandardInput, "-"}}, "-f - is standard input"},
      {{"-u", "1000000000"}, {}, "-u is an option, not a value of 0"},
      {{"-z"}, {}, ""},
      {{"-d"}, {}, ""},
      {{"-+5"}, {}, "a sign and a sign"},
      {{"-f"}, {}, "-f without its FILE"},
      {{"--tz"}, {}, "--tz without its TEXT"},
      {{"--strict=yes"}, {}, "a flag with an argument"},
      {{"--bogus"}, {}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    const auto parsed = ParseOptions(c.arguments);
    // This must be asked first: an empty list marks a refusal and would otherwise be compared with
    // the inputs of an Options that is not there.
    if (c.inputs.empty()) {
      EXPECT_TRUE(std::holds_alternative<UsageError>(parsed));
    } else {
      // An ASSERT, because the std::get below would throw if the parse had failed. The std::get of
      // the error in the message is harmless: gtest evaluates what is streamed only when the check
      // fails.
      ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
      EXPECT_EQ(std::get<Options>(parsed).inputs, c.inputs);
    }
  }
}

// The same parser seen from outside, with exact wording. Arguments are taken from left to right,
// and the first that settles the matter wins: "-hx" and "--help --bogus" print the help with
// status 0, while "--bogus --help" ends at the unknown option with status 2.
TEST(Options, UsageErrorsAndTheShortForms) {
  // `outStart` is a beginning, since the help runs on after its first line; `err` is the whole of
  // the messages, less the closing line for status 2.
  const struct {
    std::vector<std::string_view> arguments;
    int status;
    const char* outStart;
    const char* err;
  } kCases[] = {
      {{"-h"}, 0, "Usage: horvande-convert", ""},
      {{"-V"}, 0, "horvande-convert " HORVANDE_VERSION "\n", ""},
      {{"-hV"}, 0, "Usage: horvande-convert", ""},
      {{"-hx"}, 0, "Usage: horvande-convert", ""},
      {{"-Vf"}, 0, "horvande-convert " HORVANDE_VERSION "\n", ""},
      {{"-Vx", "--bogus"}, 0, "horvande-convert " HORVANDE_VERSION "\n", ""},
      {{"--help", "--bogus"}, 0, "Usage: horvande-convert", ""},
      {{"-u", "1000000000"}, 2, "", "horvande-convert: unknown option '-u'\n"},
      {{"--bogus", "--help"}, 2, "", "horvande-convert: unknown option '--bogus'\n"},
      {{"-f"}, 2, "", "horvande-convert: option '-f' needs a FILE\n"},
      {{"--file"}, 2, "", "horvande-convert: option '--file' needs a FILE\n"},
      {{"--version=2"}, 2, "", "horvande-convert: option '--version' takes no argument\n"},
      {{"-\x1b[2J"}, 2, "", "horvande-convert: unknown option '-'$'\\033''[2J'\n"},
      // Values inside text.
      {{"-k"}, 2, "", "horvande-convert: option '-k' needs a LIST\n"},
      {{"--fields=0"},
       2,
       "",
       "horvande-convert: invalid field list '0': fields are counted from 1\n"},
      {{"-k", "0-3"},
       2,
       "",
       "horvande-convert: invalid field list '0-3': fields are counted from 1\n"},
      {{"-k", "-0"},
       2,
       "",
       "horvande-convert: invalid field list '-0': fields are counted from 1\n"},
      {{"-d,", "-k1", "-k2"},
       2,
       "",
       "horvande-convert: give one list of fields, joined by commas (-k 1,3)\n"},
      {{"-k", "3-1"},
       2,
       "",
       "horvande-convert: invalid field list '3-1': give N, N-M, N- or -M, joined by commas\n"},
      {{"-k", "1,,2"},
       2,
       "",
       "horvande-convert: invalid field list '1,,2': give N, N-M, N- or -M, joined by commas\n"},
      {{"-k", "-"},
       2,
       "",
       "horvande-convert: invalid field list '-': give N, N-M, N- or -M, joined by commas\n"},
      {{"-t", "--digits=21"},
       2,
       "",
       "horvande-convert: invalid digit count '21': give N or N-M, from 1 to 20\n"},
      {{"-t", "--digits=10-9"},
       2,
       "",
       "horvande-convert: invalid digit count '10-9': give N or N-M, from 1 to 20\n"},
      {{"-k1", "-d", "\xe3\x80\x81"},
       2,
       "",
       "horvande-convert: the delimiter must be one byte, an ASCII character other than a line "
       "end, not '\xe3\x80\x81'\n"},
      {{"-k1", "-d", ""},
       2,
       "",
       "horvande-convert: the delimiter must be one byte, an ASCII character other than a line "
       "end, not ''\n"},
      {{"-k1", "-d", "\r"},
       2,
       "",
       "horvande-convert: the delimiter must be one byte, an ASCII character other than a line "
       "end, not ''$'\\r'\n"},
      {{"-k1", "-d", "\n"},
       2,
       "",
       "horvande-convert: the delimiter must be one byte, an ASCII character other than a line "
       "end, not ''$'\\n'\n"},
      {{"-t", "-k1"},
       2,
       "",
       "horvande-convert: --in-text and --fields pick values in different ways; give one\n"},
      {{"-d,", "1"}, 2, "", "horvande-convert: a delimiter is used only with --fields\n"},
      {{"--digits", "9"},
       2,
       "",
       "horvande-convert: --digits is used only with --in-text or --json\n"},
      {{"-a"},
       2,
       "",
       "horvande-convert: --annotate is used only with --in-text, --fields or --json\n"},
      {{"--unit=ms", "1"},
       2,
       "",
       "horvande-convert: --unit is used only with --in-text, --fields, --json or --to-value\n"},
      {{"-t", "--unit=sec"},
       2,
       "",
       "horvande-convert: the unit must be s, ms, us, ns or auto, not 'sec'\n"},
      {{"-t", "--iso", "--to-value"},
       2,
       "",
       "horvande-convert: --iso writes dates and --to-value writes values; give one\n"},
  };
  for (const auto& c : kCases) {
    const Result result = RunTool(c.arguments);
    // Names the row in a failure. front() has no meaning on an empty vector, so each row needs at
    // least one argument.
    const std::string what(c.arguments.front());
    EXPECT_EQ(result.status, c.status) << what;
    // An empty `outStart` is the beginning of any text, so rows that have one are decided by the
    // status and the messages.
    EXPECT_TRUE(result.out.starts_with(c.outStart)) << what << ": " << result.out;
    // For "-f" the expected text becomes the complaint about the missing FILE followed by the line
    // that points to --help. For status 0 it stays as the row has it, which is empty.
    const std::string err = c.status == 2 ? std::string(c.err) + kTry : c.err;
    EXPECT_EQ(result.err, err) << what;
  }
}

// A usage error names the option at fault, for the page to show the
// message at its control; and which options go with which, as the page
// asks, is what the parser refuses.
TEST(Options, AUsageErrorNamesTheOptionAtFault) {
  // `option` is the long name without its dashes, even where the short letter was typed: "-k 0" is
  // blamed on "fields". An unknown option gives an empty name. Where two options clash, one of
  // them is named: "in-text" for -t with -k1, "iso" for --iso with --to-value.
  const struct {
    std::vector<std::string_view> arguments;
    std::string_view option;
  } kCases[] = {
      {{"--bogus"}, ""},
      {{"-k", "0"}, "fields"},
      {{"-k1", "-d", "ab"}, "delimiter"},
      {{"-t", "--digits=21"}, "digits"},
      {{"-t", "--unit=sec"}, "unit"},
      {{"-t", "-k1"}, "in-text"},
      {{"-d,", "1"}, "delimiter"},
      {{"-a"}, "annotate"},
      {{"--unit=ms", "1"}, "unit"},
      {{"--iso", "--to-value"}, "iso"},
      {{"-k1", "--digits=3"}, "digits"},
  };
  for (const auto& c : kCases) {
    const auto parsed = ParseOptions(c.arguments);
    // Points into `parsed`, which therefore has to be a named variable that lives through the
    // checks below.
    const auto* error = std::get_if<UsageError>(&parsed);
    ASSERT_NE(error, nullptr) << c.arguments.front();
    EXPECT_EQ(error->option, c.option) << error->message;
  }
  // Each option the page offers, given with each mode: the parser takes it
  // exactly where OptionApplies says it goes.
  const std::vector<std::vector<std::string_view>> kModes = {
      {}, {"--to-value"}, {"-t"}, {"-t", "--to-value"}, {"-k1"}, {"-k1", "--to-value"}};
  // Each option is one word with its argument attached, so one push_back adds it and its name can
  // be cut out again below. The arguments are acceptable in themselves, which leaves the mode as
  // the reason for a refusal.
  const std::vector<std::string_view> kOthers = {"-d,", "-a", "--unit=ms", "--iso", "--digits=9"};
  for (const auto& mode : kModes) {
    // The mode parsed alone, before the other option is added: this is what OptionApplies judges.
    // A mode the parser refused would make std::get throw here, so each entry of kModes must be
    // usable by itself.
    const auto options = std::get<Options>(ParseOptions(mode));
    for (const std::string_view other : kOthers) {
      // A fresh copy for each trial; adding to one shared list would pile the options up, and a
      // refusal could come from an earlier one.
      std::vector<std::string_view> arguments = mode;
      arguments.push_back(other);
      const auto parsed = ParseOptions(arguments);
      // For "--unit=ms" the "=" is at 6, so 6 - 2 = 4 characters from position 2 give "unit".
      // "--iso" has neither mark: npos - 2 is still far more than what is left, and substr stops
      // at the end. For "-d," and "-a" the name comes out empty and is not used.
      const std::string_view name = other.substr(2, other.find_first_of("=,", 2) - 2);
      // The second character tells the spellings apart: a dash means a long name, anything else is
      // the letter of a short option.
      const OptionInfo* info = other[1] == '-' ? OptionNamed(name) : OptionLettered(other[1]);
      ASSERT_NE(info, nullptr) << other;
      // Tests both directions at once: the parser must take the pair where OptionApplies says yes
      // and refuse it where it says no. A new rule in one of them without the other fails here.
      EXPECT_EQ(std::holds_alternative<Options>(parsed), OptionApplies(info->option, options))
          << other << " after " << mode.size() << " mode words";
    }
  }
}

// Different spellings must end in the same settings: letters run together ("-ta"), an argument
// attached or in the next word, and options in either order, as in "--unit=ns -t".
TEST(Options, ThePickingOptionsInEverySpelling) {
  const struct {
    std::vector<std::string_view> arguments;
    bool inText;
    bool annotate;
    std::optional<char> delimiter;
    // The default of 9 to 10 digits suits seconds: 999999999 has nine and 1000000000 has ten. Each
    // smaller unit adds three digits to both ends, so milliseconds take 12 to 13, microseconds 15
    // to 16 and nanoseconds 18 to 19. Digits given by hand win over the unit's.
    DigitRange digits;
    std::vector<std::uint64_t> picked;  // of fields 1 to 6, with a field list
  } kCases[] = {
      {{"-t"}, true, false, {}, {9, 10}, {}},
      {{"--in-text", "--digits=4"}, true, false, {}, {4, 4}, {}},
      {{"-ta", "--digits", "1-20"}, true, true, {}, {1, 20}, {}},
      {{"-k2,4-5", "-d,"}, false, false, ',', {9, 10}, {2, 4, 5}},
      {{"--fields", "-2,5-", "--delimiter", "\t"}, false, false, '\t', {9, 10}, {1, 2, 5, 6}},
      {{"-a", "--fields=3,1-2,2", "-d", ";"}, false, true, ';', {9, 10}, {1, 2, 3}},
      {{"--in-text", "--annotate"}, true, true, {}, {9, 10}, {}},
      {{"--annotate", "--fields=1"}, false, true, {}, {9, 10}, {1}},
      // A smaller unit has its own digit counts, unless they are given.
      {{"-t", "--unit=ms"}, true, false, {}, {12, 13}, {}},
      {{"-t", "--unit", "us"}, true, false, {}, {15, 16}, {}},
      {{"--unit=ns", "-t"}, true, false, {}, {18, 19}, {}},
      {{"-t", "--unit=ms", "--digits=13"}, true, false, {}, {13, 13}, {}},
      {{"-t", "--unit=s"}, true, false, {}, {9, 10}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.arguments.front());
    auto parsed = ParseOptions(c.arguments);
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<UsageError>(parsed).message;
    Options& options = std::get<Options>(parsed);
    EXPECT_EQ(options.inText, c.inText);
    EXPECT_EQ(options.annotate, c.annotate);
    EXPECT_EQ(options.delimiter, c.delimiter);
    EXPECT_EQ(options.digits.fewest, c.digits.fewest);
    EXPECT_EQ(options.digits.most, c.digits.most);
    // Rows without a field list leave `picked` empty, so emptiness tells whether a list is
    // expected at all. A list that picks none of fields 1 to 6 could not be written in this table.
    EXPECT_EQ(options.fields.has_value(), !c.picked.empty());
    // Without a list there is nothing to ask, and `options.fields` may not be dereferenced.
    if (!options.fields) continue;
    std::vector<std::uint64_t> picked;
    // One position, starting at 0, goes into each Picks call for this list while the field numbers
    // rise by one. The list "3,1-2,2" gives 1, 2, 3: neither the order it is written in nor the
    // repeated 2 shows. "-2,5-" gives 1, 2, 5 and 6, where 6 is merely the last field asked about.
    std::size_t listAt = 0;
    for (std::uint64_t field = 1; field <= 6; ++field) {
      if (options.fields->Picks(field, listAt)) picked.push_back(field);
    }
    EXPECT_EQ(picked, c.picked);
  }
}

// Through the whole program: arguments, a stream, messages and the status.
// A stream keeps its line ends; an argument's line ends as the system's do.
TEST(Options, ValuesInsideTextFromArgumentsAndStreams) {
  const std::string end = OutputLinesEndInCrLf() ? "\r\n" : "\n";
  // The numbers recur: 1000000000 is 01:46:40 UTC on 9 September 2001, so JST-9 shows 10:46:40 and
  // EST5EDT, on daylight time, 21:46:40 the evening before. With --unit=ms the value 1000000000123
  // is the same second plus .123. The two autumn values are 3600 seconds apart and both read
  // 02:00:00, once at -04:00 and once at -05:00.
  const struct {
    std::vector<std::string_view> arguments;
    std::string input;
    int status;
    std::string out;
    std::string err;
  } kCases[] = {
      {{"--tz", "JST-9", "-t", "t=1000000000 x", "port=42660"},
       "",
       0,
       "t=Sun Sep 09 10:46:40 2001 x" + end + "port=42660" + end,
       ""},
      {{"--tz", "JST-9", "-t"},
       "a\r\nt=1000000000\r\n\xef\xbb\xbfno end",
       0,
       "a\r\nt=Sun Sep 09 10:46:40 2001\r\n\xef\xbb\xbfno end",
       ""},
      {{"--tz", "JST-9", "-t", "--to-value", "--strict"},
       "at Sun Sep 09 10:46:40 2001\nat Mon Sep 09 10:46:40 2001\n",
       1,
       "at 1000000000\nat Mon Sep 09 10:46:40 2001\n",
       "horvande-convert: standard input, line 2: 'Mon Sep 09 10:46:40 2001': the date is a Sun, "
       "not a Mon\n"},
      {{"--tz", "JST-9", "--strict", "-k1", "-d,"},
       "12x,a\n",
       1,
       "12x,a\n",
       "horvande-convert: standard input, line 1, field 1: '12x': not a whole number\n"},
      // --label names standard input, quoted as a file's name, and only it.
      {{"--tz", "JST-9", "--strict", "-k1", "-d,", "--label=piece 2", "-", "x,b"},
       "12x,a\n",
       1,
       "12x,a\nx,b" + end,
       "horvande-convert: 'piece 2', line 1, field 1: '12x': not a whole number\n"
       "horvande-convert: 'x': not a whole number\n"},
      // A date's blanks part fields when no delimiter is given: the message
      // says how to keep it whole.
      {{"--tz", "JST-9", "--strict", "-k2", "--to-value"},
       "alice Sun Sep 09 10:46:40 2001 login\n",
       1,
       "alice Sun Sep 09 10:46:40 2001 login\n",
       "horvande-convert: standard input, line 1, field 2: 'Sun': only part of a date, whose "
       "blanks part fields; give -d with a tab or a comma, or use -t\n"},
      {{"--tz", "JST-9", "--strict", "-k1", "--to-value", "-"},
       "2001-09-09 10:46:40\n",
       1,
       "2001-09-09 10:46:40\n",
       "horvande-convert: standard input, line 1, field 1: '2001-09-09': only part of a date, "
       "whose blanks part fields; give -d with a tab or a comma, or use -t\n"},
      {{"--tz", "JST-9", "--strict", "-k2", "--to-value", "-d", "\t"},
       "alice\tSun Sep 09 10:46:40 2001\tlogin\nbob\tSun\n",
       1,
       "alice\t1000000000\tlogin\nbob\tSun\n",
       "horvande-convert: standard input, line 2, field 2: 'Sun': not a date and time "
       "(YYYY-MM-DD hh:mm:ss, or Sun Sep 09 10:46:40 2001)\n"},
      // Inside text, a value with no local time is left, and named.
      {{"--tz", "JST-9", "--strict", "-t"},
       "obj hash=-1147962314 t=1000000000\n",
       1,
       "obj hash=-1147962314 t=Sun Sep 09 10:46:40 2001\n",
       "horvande-convert: standard input, line 1: '-1147962314': has no local time in this "
       "zone\n"},
      // A date with its own offset is that moment in any zone.
      {{"--tz", "EST5EDT", "--strict", "-t", "--to-value"},
       "Date:   2001-09-09 10:46:40 +0900\n",
       0,
       "Date:   1000000000\n",
       ""},
      {{"--tz", "EST5EDT", "-t", "--iso", "--unit=ms", "-"},
       "t=1000000000123\n",
       0,
       "t=2001-09-08T21:46:40.123-04:00\n",
       ""},
      // One value a line, its date in ISO's form: the repeated hour of
      // autumn twice, with the offsets that tell its passes apart.
      {{"--tz", "EST5EDT", "--iso", "1193551200", "1193554800", "-1"},
       "",
       0,
       "2007-10-28T02:00:00-04:00\n2007-10-28T02:00:00-05:00\n(null)\n",
       ""},
      {{"--tz", "JST-9", "--iso"},
       "1000000000\nx\n",
       0,
       "1000000000\t2001-09-09T10:46:40+09:00\n0\t1970-01-01T09:00:00+09:00\n",
       ""},
      {{"--tz", "JST-9", "--to-value", "--unit", "us"},
       "Sun Sep 09 10:46:40.5 2001\n2001-09-09T01:46:40Z\n",
       0,
       "1000000000500000\n1000000000000000\n",
       ""},
      {{"--tz", "JST-9", "--strict", "-t", "--unit=ns"},
       "2147483648000000000\n",
       1,
       "2147483648000000000\n",
       "horvande-convert: standard input, line 1: '2147483648000000000': outside the 32-bit "
       "range\n"},
      {{"--tz", "JST-9", "--strict", "-k2", "-d,", "-", "x,y"},
       "1,2000000000\n",
       1,
       "1,Wed May 18 12:33:20 2033\nx,y" + end,
       "horvande-convert: 'y': not a whole number\n"},
  };
  for (const auto& c : kCases) {
    // A row with status 1 still expects its full output: a refusal leaves the text in its place
    // and goes on with the next, so output, messages and status have to be checked together.
    const Result result = RunTool(c.arguments, c.input);
    EXPECT_EQ(result.status, c.status) << c.input;
    EXPECT_EQ(result.out, c.out) << c.input;
    EXPECT_EQ(result.err, c.err) << c.input;
  }
}

// The help promises what the platform does: zone names and zone files only
// where --tz takes them, and CR LF where lines are written so.
TEST(Options, TheHelpSaysWhatThisPlatformAccepts) {
  const std::string help = RunTool({"--help"}).out;
#ifdef _WIN32
  EXPECT_EQ(help.find("Asia/Tokyo"), std::string::npos) << help;
  EXPECT_NE(help.find("Windows has no zone names or zone files"), std::string::npos) << help;
  EXPECT_NE(help.find("Output lines end in CR LF"), std::string::npos) << help;
  // The help's promise and the parser are held together: a name the help does not offer must be
  // refused as a usage error.
  EXPECT_EQ(RunTool({"--tz", "Asia/Tokyo", "0"}).status, 2);
#else
  EXPECT_NE(help.find("installed zone (Asia/Tokyo)"), std::string::npos) << help;
  EXPECT_EQ(help.find("CR LF,"), std::string::npos) << help;
  // Needs the system's zone files. On a machine where Asia/Tokyo is not installed this fails,
  // though the code may be right.
  EXPECT_EQ(RunTool({"--tz", "Asia/Tokyo", "0"}).status, 0);
#endif
  // The short form with a daylight name of four letters is promised and taken on either platform,
  // so this stands outside the #if.
  EXPECT_NE(help.find("CET-1CEST"), std::string::npos) << help;
  EXPECT_EQ(RunTool({"--tz", "CET-1CEST", "0"}).status, 0);
}

// --help lists every option the parser takes, in the table's order, each
// under the names and the argument the parser knows it by.
TEST(Options, TheHelpNamesEachOptionAsTheParserDoes) {
  const std::string help = RunTool({"--help"}).out;
  // Position of the last heading found. Each heading must be found further on than the one before,
  // which is what checks the order.
  std::size_t previous = 0;
  for (const OptionInfo& info : AllOptions()) {
    // Both beginnings are six characters wide, "  -f, " or six blanks, so the long names stand in
    // one column. A change to the help's indent has to be made here too.
    std::string heading = info.letter != '\0' ? std::string("  -") + info.letter + ", " : "      ";
    heading += "--" + std::string(info.name);
    if (!info.argument.empty()) heading += "=" + std::string(info.argument);
    // The newline in front ties the heading to the start of a line, so that an option mentioned
    // within another's description is not taken for its heading. The search begins at the top each
    // time; an option out of order therefore turns up at a smaller position.
    const std::size_t at = help.find("\n" + heading);
    // Stops the test at a missing heading. Going on would put npos, the greatest position there
    // is, into `previous`, and each later heading would seem out of order.
    ASSERT_NE(at, std::string::npos) << heading << "\n" << help;
    EXPECT_GT(at, previous) << heading;
    previous = at;
    // The argument the parser asks for when it is missing is the one shown.
    if (!info.argument.empty()) {
      // Giving the option without its argument makes the parser say what it needs, as "needs a
      // FILE" for --file; that word must be the one in the help's heading.
      EXPECT_NE(RunTool({"--" + std::string(info.name)}).err.find(std::string(info.argument)),
                std::string::npos)
          << info.name;
    }
  }
}

// What --strict takes and refuses, first as arguments, then as lines. Blanks around a number and a
// leading plus are taken; letters after the digits, an empty text, a blank after the sign and a
// hexadecimal form are refused, as is a number beyond 32 bits.
TEST(Strict, RefusesWhatIsNotAWholeValueAndConvertsTheRest) {
  // The two long numbers sit at the limits: 2147483648 is one more than the greatest 32-bit value
  // and is refused, while -2147483648 is the least one and is taken. It has no local time, which
  // gives "(null)" and no message.
  const Result arguments = RunTool({"--tz", "JST-9", "--strict", "1", " -2 ", "12ab", "", "+3",
                                    "2147483648", "-2147483648", "0x10"});
  EXPECT_EQ(arguments.status, 1);
  // Four lines for eight arguments: a refused argument leaves no line, unlike a refused line of a
  // stream below.
  EXPECT_EQ(arguments.out,
            "Thu Jan 01 09:00:01 1970\nThu Jan 01 08:59:58 1970\nThu Jan 01 09:00:03 1970\n"
            "(null)\n");
  EXPECT_EQ(arguments.err,
            "horvande-convert: '12ab': not a whole number\n"
            "horvande-convert: '': not a whole number\n"
            "horvande-convert: '2147483648': outside the 32-bit range\n"
            "horvande-convert: '0x10': not a whole number\n");

  // LF, CR LF and a lone CR each end one line, and the last line needs no end, so this input has
  // seven: 5, 6, abc, an empty one, 99999999999, 7 and "- 1". The numbers in the messages count
  // them that way, a CR LF once.
  const Result lines =
      RunTool({"--tz", "JST-9", "--strict"}, "5\n\t6 \r\nabc\n\n99999999999\r7\r- 1");
  EXPECT_EQ(lines.status, 1);
  // A refused line keeps its place as an empty line: one line out per line in.
  EXPECT_EQ(lines.out,
            "5\tThu Jan 01 09:00:05 1970\n6\tThu Jan 01 09:00:06 1970\n\n\n\n"
            "7\tThu Jan 01 09:00:07 1970\n\n");
  EXPECT_EQ(lines.err,
            "horvande-convert: standard input, line 3: 'abc': not a whole number\n"
            "horvande-convert: standard input, line 4: '': not a whole number\n"
            "horvande-convert: standard input, line 5: '99999999999': outside the 32-bit range\n"
            "horvande-convert: standard input, line 7: '- 1': not a whole number\n");

  // A NUL is no blank here, as it is none after a date.
  EXPECT_EQ(RunTool({"--strict", std::string_view("5\0", 2)}).err,
            "horvande-convert: '5'$'\\000': not a whole number\n");

  // A refused line that runs over a read block's edge is named from its start.
  std::string many;
  // 131070 lines of two bytes are 262140 bytes, four short of 262144 (256 KiB). The ten letters
  // that follow lie across that boundary, "abcd" before it and "efghij" after. The case depends on
  // a block ending there, so a change of the block size calls for a new count.
  for (int i = 0; i < 131070; ++i) many += "1\n";
  const Result crossing = RunTool({"--tz", "JST-9", "--strict"}, many + "abcdefghij\n");
  EXPECT_EQ(crossing.err,
            "horvande-convert: standard input, line 131071: 'abcdefghij': not a "
            "whole number\n");

  // Without --strict the same lines read as the window reads them.
  const Result loose = RunTool({"--tz", "JST-9"}, "abc\n99999999999\n");
  // Not an error without --strict: "abc" has no digits and reads as 0, and 99999999999 stops at
  // the greatest 32-bit value, 2147483647.
  EXPECT_EQ(loose.status, 0);
  EXPECT_EQ(loose.out, "0\tThu Jan 01 09:00:00 1970\n2147483647\tTue Jan 19 12:14:07 2038\n");
}

// A folder of its own, removed afterwards.
class Files : public ::testing::Test {
 protected:
  // Runs before each test of the fixture. The random number in the name keeps test processes that
  // run at the same time out of each other's files.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("horvande-convert-test-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder_);
  }
  // gtest calls this after a failed ASSERT in the test too, so the folder does not stay behind.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Writes a file and gives its full path, as a string the caller has to keep while arguments
  // point to it. The mode is binary because the tests depend on exact line ends, which a text
  // stream on Windows would change. The stream is a temporary: it is flushed and closed at the end
  // of its statement, before the tool opens the file.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  std::filesystem::path folder_;
};

// Files, values and standard input may be mixed and are converted in the order given. A line from
// a file or a stream comes out as value, tab and date; an argument as the date alone.
TEST_F(Files, FileReadsOneInputALineAndAnUnreadableOneIsNamed) {
  // The first line ends in CR LF and the last in nothing, and neither may show in the output or
  // cost a line.
  const std::string values = Write("values", "1000000000\r\n5");
  const std::string dates = Write("dates", "2001-09-09 10:46:40\nnonsense\n");
  // A path in the test's own folder that is never written, so it is sure not to exist.
  const std::string missing = (folder_ / "missing").string();

  // The missing file stands before the last input on purpose of the order check: its failure makes
  // the status 1, yet the "2" from standard input is still converted.
  const Result forward =
      RunTool({"--tz", "JST-9", "-f", values, "1", "--file", missing, "-"}, "2\n");
  EXPECT_EQ(forward.status, 1);
  EXPECT_EQ(forward.out,
            "1000000000\tSun Sep 09 10:46:40 2001\n5\tThu Jan 01 09:00:05 1970\n"
            "Thu Jan 01 09:00:01 1970\n2\tThu Jan 01 09:00:02 1970\n");
  EXPECT_EQ(forward.err, "horvande-convert: '" + missing + "': No such file or directory\n");

  // Without --strict, for in this direction a text that is no date is refused anyway. The first
  // date comes out as its value, the second line as an empty line, so the lines of output still
  // match those of the file.
  const Result back = RunTool({"--tz", "JST-9", "--to-value", "--file=" + dates});
  EXPECT_EQ(back.status, 1);
  EXPECT_EQ(back.out, "1000000000\n\n");
  EXPECT_EQ(back.err, "horvande-convert: '" + dates +
                          "', line 2: 'nonsense': not a date and time (YYYY-MM-DD hh:mm:ss, or "
                          "Sun Sep 09 10:46:40 2001)\n");
}

TEST_F(Files, AFolderIsAReadErrorWithItsReason) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens no folder as a file";
#else
  // Kept in a variable because the argument is a view and the expected message needs the same
  // text.
  const std::string folder = folder_.string();
  // On Linux a folder can be opened for reading, and it is the read that fails. The message must
  // therefore give the read's reason, and the value after it is still converted.
  const Result result = RunTool({"--tz", "JST-9", "-f", folder, "1"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "Thu Jan 01 09:00:01 1970\n");
  EXPECT_EQ(result.err, "horvande-convert: '" + folder + "': Is a directory\n");
#endif
}

TEST(Errors, AFailedWriteEndsTheRunWithItsReason) {
  std::string many;
  std::string manyDates;
  // The values come to 2,200,000 bytes and the dates to 4,000,000. That much has to be there for
  // input to be left over when the first write fails, as the last check of this test asks.
  for (int i = 0; i < 200000; ++i) {
    many += "1000000000\n";
    manyDates += "2001-09-09 10:46:40\n";
  }
  const struct {
    std::vector<std::string_view> arguments;
    std::string input;
    int error;
    const char* err;
  } kCases[] = {
      {{"--help"}, "", ENOSPC, "horvande-convert: write error: No space left on device\n"},
      {{"--version"}, "", ENOSPC, "horvande-convert: write error: No space left on device\n"},
      {{"1"}, "", ENOSPC, "horvande-convert: write error: No space left on device\n"},
      {{"--tz", "JST-9"}, many, ENOSPC, "horvande-convert: write error: No space left on device\n"},
      {{"--to-value", "-"}, manyDates, EIO, "horvande-convert: write error: Input/output error\n"},
      // A reader that has gone is no news to anyone: quiet, as coreutils are.
      {{"--tz", "JST-9"}, many, EPIPE, ""},
      {{"--help"}, "", EPIPE, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.arguments.front()) + " " + std::to_string(c.error));
    // The streams are built here and not by RunTool, since the test asks them afterwards how many
    // writes were tried and how much was left unread.
    MemorySource in(c.input);
    MemorySink out(10, c.error);
    MemorySink err;
    // The status is 1 for EPIPE as well: the run is quiet about it but does not claim success.
    EXPECT_EQ(convert::Run(c.arguments, in, out, err), 1);
    EXPECT_EQ(err.text, c.err);
    // The first failed write is the last one tried.
    EXPECT_LE(out.Writes(), 1u);
    // And the input is not read to its end for nothing.
    if (!c.input.empty()) {
      EXPECT_GT(in.BytesLeft(), 0u);
    }
  }
}

// Output appended to the file being read would be read again, and again:
// refused as cat refuses it, and the other inputs still converted.
// A refusal's message comes after the lines before it, where both go to
// one terminal; written in blocks all the same, not a write a message.
TEST(Errors, MessagesComeBetweenTheLinesInBlocks) {
  std::string input;
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    input += "1000000000\nx" + std::to_string(i) + "\n";
    // What a terminal should show for each pair of lines: the converted one, the message, and the
    // empty line that keeps the refused one's place, which is the second newline at the end. The
    // refused lines are the even ones: 2 * i + 2 is 2 for the first pair and 4000 for the last.
    expected +=
        "1000000000\tSun Sep 09 10:46:40 2001\n"
        "horvande-convert: standard input, line " +
        std::to_string(2 * i + 2) + ": 'x" + std::to_string(i) + "': not a whole number\n\n";
  }
  {
    SCOPED_TRACE("one terminal");
    MemorySource in(input);
    MemorySink terminal;
    // Marks what the stream writes into. The same sink is then passed as output and as messages,
    // so its text shows the true order of the two.
    terminal.WritesInto({std::nullopt, 4, 0});
    const std::vector<std::string_view> arguments = {"--tz", "JST-9", "--strict"};
    EXPECT_EQ(convert::Run(arguments, in, terminal, terminal), 1);
    EXPECT_EQ(terminal.text, expected);
    // Two writes at most for 4000 lines and 2000 messages. Writing out the lines before each
    // message would also give the right order, but with thousands of writes, and would fail here.
    EXPECT_LE(terminal.Writes(), 2U);
  }
  {
    SCOPED_TRACE("output to a file, messages to a terminal");
    MemorySource in(input);
    MemorySink file;
    // The output has an identity other than the terminal's, so the order between the two streams
    // cannot be seen and each is checked by itself.
    file.IsFile({1, 7, 0});
    MemorySink terminal;
    terminal.WritesInto({std::nullopt, 4, 0});
    const std::vector<std::string_view> arguments = {"--tz", "JST-9", "--strict"};
    EXPECT_EQ(convert::Run(arguments, in, file, terminal), 1);
    std::string lines;
    std::string messages;
    // Splits the text for one terminal into the two streams, so that both cases share one
    // expectation.
    for (std::size_t at = 0; at < expected.size();) {
      // Relies on the text ending in a newline. A last line without one would give npos + 1, which
      // is 0, and the loop would start again from the beginning without end.
      const std::size_t end = expected.find('\n', at) + 1;
      // A view into `expected`, which must not change while the loop runs.
      const std::string_view line(expected.data() + at, end - at);
      (line.starts_with("horvande-convert: ") ? messages : lines) += line;
      at = end;
    }
    EXPECT_EQ(file.text, lines);
    EXPECT_EQ(terminal.text, messages);
    EXPECT_LE(terminal.Writes(), 4U);
  }
}

TEST(Errors, OutputIntoItsOwnInputIsRefused) {
  // Two streams count as one file when their identities agree. The number alone is not enough, as
  // the rows show: another device or another third part makes it a different file. A device that
  // is not known does not save it, and the run is refused.
  const FileIdentity kFile{1, 42};
  const struct {
    std::optional<FileIdentity> in;
    std::optional<FileIdentity> out;
    bool refused;
  } kCases[] = {
      {kFile, kFile, true},
      {kFile, FileIdentity{1, 43}, false},
      {kFile, FileIdentity{2, 42}, false},            // another device
      {kFile, FileIdentity{1, 42, 1}, false},         // another 128-bit file ID
      {kFile, FileIdentity{std::nullopt, 42}, true},  // a device nobody could name
      {kFile, std::nullopt, false},                   // a pipe or a terminal
      {std::nullopt, std::nullopt, false},
  };
  for (const auto& c : kCases) {
    MemorySource in("1\n");
    if (c.in) in.IsFile(*c.in);
    MemorySink out;
    if (c.out) out.IsFile(*c.out);
    MemorySink err;
    // Standard input stands between two values, so the test sees that the value after a refused
    // input is still converted.
    const int status =
        convert::Run(std::vector<std::string_view>{"--tz", "JST-9", "5", "-", "6"}, in, out, err);
    if (c.refused) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(err.text, "horvande-convert: standard input: input file is output file\n");
      EXPECT_EQ(out.text, "Thu Jan 01 09:00:05 1970\nThu Jan 01 09:00:06 1970\n");
      // The refusal comes before the first read. Once a line had been read and its result
      // appended, the file would already have grown.
      EXPECT_EQ(in.ReadsMade(), 0u);
    } else {
      EXPECT_EQ(status, 0) << err.text;
      EXPECT_EQ(
          out.text,
          "Thu Jan 01 09:00:05 1970\n1\tThu Jan 01 09:00:01 1970\nThu Jan 01 09:00:06 1970\n");
    }
  }
}

// A read that fails half-way: the line that came before the failure is converted, the rest of that
// input is given up, and the argument after it is still done.
TEST(Errors, AReadErrorNamesTheInputAndTheReason) {
  MemorySource in("1\n2\n", {2});
  // One read succeeds and the next fails, so "1" appears in the output and "2" does not.
  in.FailAfter(1, EISDIR);
  MemorySink out;
  MemorySink err;
  EXPECT_EQ(convert::Run(std::vector<std::string_view>{"--tz", "JST-9", "-", "3"}, in, out, err),
            1);
  EXPECT_EQ(out.text, "1\tThu Jan 01 09:00:01 1970\nThu Jan 01 09:00:03 1970\n");
  EXPECT_EQ(err.text, "horvande-convert: standard input: Is a directory\n");
}

// Goes through the three outcomes for --tz: taken in silence, taken with a warning about the parts
// that are not used, and refused. A warning leaves the status at 0 and the conversion goes on; a
// refusal ends the run before any output.
TEST(Zone, ATzThatCannotBeUsedIsAUsageError) {
  // The end shared by the warnings that a transition rule or a daylight offset is not used.
  const std::string kRule = ": daylight saving follows the tool's own rule\n";
  // The end shared by the refusals that quote the part of the text that does not belong. It
  // follows that part directly and so begins with a blank.
  const std::string kNoPart =
      " is no part of the short form (three letters, hours west of UTC, an optional daylight name "
      "of three letters or more)\n";
  const struct {
    std::string tz;
    int status;
    // For status 0 this is the whole of the messages, empty when nothing was left unused. Minutes
    // are dropped, not rounded, on either side of UTC: IST-5:30 becomes UTC+5 and NST3:30NDT
    // becomes UTC-3.
    std::string err;  // for status 2, its start
  } kCases[] = {
#ifdef _WIN32
      {"Asia/Tokyo", 2,
       "horvande-convert: unknown zone 'Asia/Tokyo' (use a short form such as JST-9 or EST5EDT)\n"},
#else
      {"Asia/Tokio", 2,
       "horvande-convert: unknown zone 'Asia/Tokio' (use a short form such as JST-9 or EST5EDT, "
       "or a zone name such as Asia/Tokyo)\n"},
      {"<+09>-9", 2, "horvande-convert: unknown zone '<+09>-9' (use"},
      {"", 2, "horvande-convert: unknown zone '' (use"},
      {"Asia/Tokyo", 0, ""},
      {":Asia/Tokyo", 0, ""},
      {"/usr/share/zoneinfo/Asia/Tokyo", 0, ""},
      // The manual says absolute: a relative path is no zone's name.
      {"../../../usr/share/zoneinfo/Asia/Tokyo", 2, "horvande-convert: unknown zone '../../../usr"},
      {"./Asia/Tokyo", 2, "horvande-convert: unknown zone './Asia/Tokyo' (use"},
      {"/nonexistent/zone", 2, "horvande-convert: unknown zone '/nonexistent/zone' (use"},
      {"/usr/share/zoneinfo", 2,
       "horvande-convert: unknown zone '/usr/share/zoneinfo': a directory, not a zone file\n"},
      {"Asia", 2, "horvande-convert: unknown zone 'Asia': a directory, not a zone file\n"},
      {"/dev/null", 2, "horvande-convert: unknown zone '/dev/null': not a regular file\n"},
      {"zone1970.tab", 2,
       "horvande-convert: unknown zone 'zone1970.tab': the file is no whole zone file (damaged or "
       "cut short)\n"},
#endif
      {"IST-5:30", 0, "horvande-convert: minutes in 'IST-5:30' are not used: the zone is UTC+5\n"},
      {"NST3:30NDT", 0,
       "horvande-convert: minutes in 'NST3:30NDT' are not used: the zone is UTC-3 with the "
       "daylight rule\n"},
      {"XYZ3:00:15", 0,
       "horvande-convert: seconds in 'XYZ3:00:15' are not used: the zone is UTC-3\n"},
      {"JST-9:30:15", 0,
       "horvande-convert: minutes and seconds in 'JST-9:30:15' are not used: the zone is UTC+9\n"},
      {"EST5:00:01EDT", 0,
       "horvande-convert: seconds in 'EST5:00:01EDT' are not used: the zone is UTC-5 with the "
       "daylight rule\n"},
      {"JST-9:00:00", 0, ""},
      // Less than an hour east is UTC itself, not "UTC+0".
      {"UTC0:30", 0, "horvande-convert: minutes in 'UTC0:30' are not used: the zone is UTC\n"},
      {"ABC+0:45", 0, "horvande-convert: minutes in 'ABC+0:45' are not used: the zone is UTC\n"},
      // Daylight names, like standard ones, are three letters or more.
      {"CET-1CEST", 0, ""},
      {"EET-2EEST", 0, ""},
      {"NZT-12NZDT,M9.5.0,M4.1.0/3", 0,
       "horvande-convert: the transition rule in 'NZT-12NZDT,M9.5.0,M4.1.0/3' is not used" + kRule},
      // The standard name is three letters, as the window reads TZ.
      {"AKST9AKDT", 2, "horvande-convert: unknown zone 'AKST9AKDT' (use"},
      {"XXX24", 0, ""},
      {"XXX-24", 0, ""},
      {"JST-9:00", 0, ""},
      {"JST-9", 0, ""},
      {"JST-24", 0, ""},
      {"EST5EDT,M3.2.0,M11.1.0", 0,
       "horvande-convert: the transition rule in 'EST5EDT,M3.2.0,M11.1.0' is not used" + kRule},
      {"EST5EDT4", 0, "horvande-convert: the daylight offset in 'EST5EDT4' is not used" + kRule},
      {"CET-1CES-2,M3.5.0/2,M10.5.0/3", 0,
       "horvande-convert: the daylight offset and the transition rule in "
       "'CET-1CES-2,M3.5.0/2,M10.5.0/3' are not used" +
           kRule},
      {"IST-5:30IDT,J60/1:30,300", 0,
       "horvande-convert: minutes in 'IST-5:30IDT,J60/1:30,300' are not used: the zone is UTC+5 "
       "with the daylight rule\nhorvande-convert: the transition rule in "
       "'IST-5:30IDT,J60/1:30,300' is not used" +
           kRule},
      // What follows the hours is a daylight name of three letters, or wrong.
      {"JST-9 foo", 2, "horvande-convert: unknown zone 'JST-9 foo': ' foo'" + kNoPart},
      {"JST-9garbage!!", 2, "horvande-convert: unknown zone 'JST-9garbage!!': '!!'" + kNoPart},
      {"EST5 EDT", 2, "horvande-convert: unknown zone 'EST5 EDT': ' EDT'" + kNoPart},
      {"EST5-EDT", 2, "horvande-convert: unknown zone 'EST5-EDT': '-EDT'" + kNoPart},
      {"EST5EDT/x", 2, "horvande-convert: unknown zone 'EST5EDT/x': '/x'" + kNoPart},
      {"JST-9JDTX,", 2, "horvande-convert: unknown zone 'JST-9JDTX,': ','" + kNoPart},
      {"JST-9JD", 2, "horvande-convert: unknown zone 'JST-9JD': 'JD'" + kNoPart},
      {"EST5ED1", 2, "horvande-convert: unknown zone 'EST5ED1': 'ED1'" + kNoPart},
      {"CET-1CEST5X", 2, "horvande-convert: unknown zone 'CET-1CEST5X': 'X'" + kNoPart},
      {"JST-9:", 2, "horvande-convert: unknown zone 'JST-9:': ':'" + kNoPart},
      {"EST5EDT,M3.2.0", 2, "horvande-convert: unknown zone 'EST5EDT,M3.2.0': ',M3.2.0'" + kNoPart},
      // A number out of its range is named, with the range.
      {"IST-5:60", 2,
       "horvande-convert: unknown zone 'IST-5:60': the minutes 60 are more than 59\n"},
      {"JST-9:00:99", 2,
       "horvande-convert: unknown zone 'JST-9:00:99': the seconds 99 are more than 59\n"},
      {"EST5EDT25", 2,
       "horvande-convert: unknown zone 'EST5EDT25': the daylight offset's hours 25 are more than "
       "24\n"},
      {"EST5EDT,M13.2.0,M11.1.0", 2,
       "horvande-convert: unknown zone 'EST5EDT,M13.2.0,M11.1.0': the month M13 of the transition "
       "rule is not 1 to 12\n"},
      {"EST5EDT,M0.2.0,M11.1.0", 2,
       "horvande-convert: unknown zone 'EST5EDT,M0.2.0,M11.1.0': the "
       "month M0 of the transition rule is not 1 to 12\n"},
      {"EST5EDT,M3.0.0,M11.1.0", 2,
       "horvande-convert: unknown zone 'EST5EDT,M3.0.0,M11.1.0': the week 0 of the transition rule "
       "is not 1 to 5\n"},
      {"EST5EDT,M3.6.0,M11.1.0", 2,
       "horvande-convert: unknown zone 'EST5EDT,M3.6.0,M11.1.0': the week 6 of the transition rule "
       "is not 1 to 5\n"},
      {"EST5EDT,M3.2.0,M11.1.7", 2,
       "horvande-convert: unknown zone 'EST5EDT,M3.2.0,M11.1.7': the weekday 7 of the transition "
       "rule is not 0 to 6 (Sunday to Saturday)\n"},
      {"EST5EDT,J0,J366", 2,
       "horvande-convert: unknown zone 'EST5EDT,J0,J366': the day J0 of the transition rule is not "
       "J1 to J365\n"},
      {"EST5EDT,J60,J366", 2,
       "horvande-convert: unknown zone 'EST5EDT,J60,J366': the day J366 of the transition rule is "
       "not J1 to J365\n"},
      {"EST5EDT,0,366", 2,
       "horvande-convert: unknown zone 'EST5EDT,0,366': the day 366 of the transition rule is not "
       "0 "
       "to 365\n"},
      {"EST5EDT,M3.2.0/168,M11.1.0", 2,
       "horvande-convert: unknown zone 'EST5EDT,M3.2.0/168,M11.1.0': the transition time's hours "
       "168 are more than 167\n"},
      {"EST5EDT,M3.2.0/2:60,M11.1.0", 2,
       "horvande-convert: unknown zone 'EST5EDT,M3.2.0/2:60,M11.1.0': the minutes 60 are more than "
       "59\n"},
      {"EST5EDT,M3.2.0,M11.1.0x", 2, "horvande-convert: unknown zone 'EST5EDT,M3.2.0,M11.1.0x'"},
      {"JST-9,M3.2.0,M11.1.0", 2, "horvande-convert: unknown zone 'JST-9,M3.2.0,M11.1.0'"},
      // And its hours are within 24 of UTC, as POSIX has them.
      {"JST-25", 2,
       "horvande-convert: unknown zone 'JST-25': its hours from UTC are more than 24\n"},
      {"JST-9123", 2, "horvande-convert: unknown zone 'JST-9123': its hours from UTC are more"},
      {"JST-99", 2, "horvande-convert: unknown zone 'JST-99': its hours from UTC are more"},
      {"ABC-596523", 2, "horvande-convert: unknown zone 'ABC-596523': its hours from UTC are"},
      {"ABC99999999999999999999", 2, "horvande-convert: unknown zone 'ABC999999999"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tz);
    // The value 0 is there only to have something to convert, so that output can tell a zone that
    // was taken from one that was refused.
    const Result result = RunTool({"--tz", c.tz, "0"});
    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.status == 2) {
      // A beginning is enough, since many rows give only the start of a long message; that the
      // message also ends properly is checked on the next line.
      EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
      EXPECT_TRUE(result.err.ends_with(kTry)) << result.err;
      EXPECT_EQ(result.out, "");
    } else {
      // Compared whole, so a warning too many fails just as a missing one does.
      EXPECT_EQ(result.err, c.err);
      EXPECT_NE(result.out, "");
    }
  }
  // The warned zone is the zone used.
  EXPECT_EQ(RunTool({"--tz=IST-5:30", "0"}).out, "Thu Jan 01 05:00:00 1970\n");
  // A sign before the hours counts both ways: + is west, as POSIX has it.
  EXPECT_EQ(RunTool({"--tz", "EST+5", "1000000000"}).out, "Sat Sep 08 20:46:40 2001\n");
  // The greatest offset --tz takes, a full day west: 01:46:40 UTC on 9 September becomes the same
  // clock time on the 8th.
  EXPECT_EQ(RunTool({"--tz", "XXX24", "1000000000"}).out, "Sat Sep 08 01:46:40 2001\n");
  // The offset and the rule in the text are warned about and ignored, so the result is that of
  // plain EST5EDT: four hours behind UTC, as the tool's own rule has daylight time in September.
  EXPECT_EQ(RunTool({"--tz=EST5EDT4,M3.2.0,M11.1.0", "1000000000"}).out,
            "Sat Sep 08 21:46:40 2001\n");
}

// Whatever --tz accepts converts as the same text in TZ does, in the window
// and here.
TEST(Zone, AnAcceptedTzGivesTheZoneTzGives) {
  // Moments at which zones could come apart. 514969199 and 514969200 lie on either side of 02:00
  // EST on Sunday 27 April 1986, when clocks in the United States went forward; 544604400 is the
  // same hour on 5 April 1987. The first and last values are the ends of the non-negative 32-bit
  // range.
  const std::vector<std::string_view> kValues = {
      "0", "18000", "514969199", "514969200", "544604400", "562143600", "1000000000", "2147483647"};
  for (const char* tz : {"CET-1CEST", "AET-10AEDT", "EST5EDT", "EST+5EDT", "JST-9", "IST-5:30",
                         "NZT-12NZDT,M9.5.0,M4.1.0/3", "ABC+24XYZ", "XXX-24", "EST5:30:15EDT4"}) {
    SCOPED_TRACE(tz);
    std::vector<std::string_view> arguments = {"--tz", tz};
    arguments.insert(arguments.end(), kValues.begin(), kValues.end());
    // Runs before the fake platform is put in place, with the zone given by --tz alone.
    const Result option = RunTool(arguments);
    ASSERT_EQ(option.status, 0) << option.err;
    timerules::FakePlatform platform;
    platform.tz = tz;
    // Must stay in scope during the run below. It is declared after the platform, so it is
    // destroyed first and does not outlive what it refers to.
    const timerules::PlatformInUse inUse(platform);
    const Result variable = RunTool(kValues);
    EXPECT_EQ(variable.status, 0);
    // The warnings about unused minutes or rules belong to --tz: the same text in TZ gives none.
    // That is why the outputs are compared below but the messages are not.
    EXPECT_EQ(variable.err, "");
    EXPECT_EQ(option.out, variable.out);
    // Without this, a TZ that was not understood could pass unnoticed wherever the system's zone
    // happened to give the same dates.
    EXPECT_EQ(platform.systemZoneQueries, 0) << "TZ gave no zone";
  }
}

// --iso writes an offset only as ISO 8601 holds one, less than a day from
// UTC, so that each date it writes reads back; a zone it cannot write is
// refused before anything is read, and named.
TEST(Zone, IsoWritesOnlyTheZonesItCanReadBack) {
  // The limit is on the clock with daylight time added. XYZ-22ABC is UTC+22 and at most +23, which
  // can be written; XYZ-23ABC reaches +24 in summer and is refused, although XYZ-23 is accepted.
  const struct {
    const char* tz;  // as --tz, or else as TZ
    // Offsets beyond 24 hours have to come in through TZ, because --tz refuses them itself before
    // --iso is considered. The message then names the zone as TZ='XYZ99'.
    bool option;
    const char* err;  // empty: the round trip holds
  } kCases[] = {
      {"XYZ23", true, ""},
      {"XYZ-23", true, ""},
      {"XYZ-22ABC", true, ""},
      {"XYZ24", true,
       "horvande-convert: --iso cannot write the zone 'XYZ24': its clock is UTC-24, and ISO 8601 "
       "holds offsets from UTC of less than 24 hours\n"},
      {"XYZ-23ABC", true,
       "horvande-convert: --iso cannot write the zone 'XYZ-23ABC': its clock is UTC+24"},
      {"XYZ99", false,
       "horvande-convert: --iso cannot write the zone TZ='XYZ99': its clock is UTC-99"},
      {"XYZ-200", false,
       "horvande-convert: --iso cannot write the zone TZ='XYZ-200': its clock is UTC+200"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tz);
    timerules::FakePlatform platform;
    if (!c.option) platform.tz = c.tz;
    const timerules::PlatformInUse inUse(platform);
    std::vector<std::string_view> arguments = {"-t", "--iso"};
    if (c.option) arguments.insert(arguments.begin(), {"--tz", c.tz});
    // The ends of the 32-bit range and a value with text around it. The least value has no local
    // time and stays a number in the first pass, and the second pass finds no date in it, so it
    // too must come back unchanged.
    const Result written = RunTool(arguments, "a 1000000000 b\n-2147483648\n2147483647\n");
    if (*c.err != '\0') {
      EXPECT_EQ(written.status, 2);
      EXPECT_EQ(written.out, "");
      // rfind with position 0 looks at the very beginning and nowhere else, so this asks whether
      // the message starts with the expected text.
      EXPECT_EQ(written.err.rfind(c.err, 0), 0U) << written.err;
      EXPECT_NE(written.err.find(kTry), std::string::npos);
      continue;
    }
    ASSERT_EQ(written.status, 0) << written.err;
    arguments = {"-t", "--to-value", "--strict"};
    if (c.option) arguments.insert(arguments.begin(), {"--tz", c.tz});
    // The first run's output is the second one's input. With --strict there, a date the tool wrote
    // but could not read would show as a message and status 1.
    const Result back = RunTool(arguments, written.out);
    EXPECT_EQ(back.status, 0) << back.err << written.out;
    EXPECT_EQ(back.out, "a 1000000000 b\n-2147483648\n2147483647\n") << written.out;
  }
}

// The window falls back to the system's zone in silence; a script is told,
// once, and told which zone it got.
TEST(Zone, ATzThatGivesNoZoneIsToldOnceWithTheZoneUsed) {
  const struct {
    // Without a value TZ is not set, and using the system's zone is then no news. A TZ that is set
    // but empty is a different case and is reported.
    std::optional<std::string> tz;
    // The offset is in seconds west of UTC, so its sign is the reverse of the one shown: -32400 is
    // UTC+9, 18000 is UTC-5, and -19800 is UTC+5:30. The system's zone keeps its minutes, unlike a
    // zone given as text.
    timerules::ZoneSettings system;
    const char* err;
  } kCases[] = {
      {"Asia/Tokio",
       {-32400, false},
       "horvande-convert: TZ='Asia/Tokio' gives no zone: converting in the system's zone, UTC+9\n"},
      {"JST",
       {18000, true},
       "horvande-convert: TZ='JST' gives no zone: converting in the system's zone, UTC-5 with the "
       "daylight rule\n"},
      {"",
       {-19800, false},
       "horvande-convert: TZ='' gives no zone: converting in the system's zone, UTC+5:30\n"},
      {"J5T-9",
       {0, false},
       "horvande-convert: TZ='J5T-9' gives no zone: converting in the system's zone, UTC\n"},
      {"JST-9", {0, false}, ""},
      {std::nullopt, {-32400, false}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tz.value_or("(unset)"));
    timerules::FakePlatform platform;
    platform.tz = c.tz;
    platform.systemZone = c.system;
    const timerules::PlatformInUse inUse(platform);
    // Two inputs of different kinds, an argument and a stream, so that a message given once for
    // each input would appear twice and fail.
    const Result result = RunTool({"0", "-"}, "1\n2\n");
    // --tz replaces TZ: nothing to tell.
    const Result named = RunTool({"--tz", "JST-9", "0"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(named.err, "");
  }
}

// Printable text stands in single quotes. A character that must not be shown closes them, is
// written as $'...', and the quotes open again if more follows; text that begins with one
// therefore starts with an empty pair, as in ''$'\177'. A quote becomes '\'': close, one escaped
// quote, open.
TEST(Quote, InputInAMessageCannotReachTheTerminalRawAndReadsBackInAShell) {
  const struct {
    // Bytes are written with three octal digits, so 0x1b is \033 and 0x7f is \177. Most rows turn
    // on what can be seen: ½ and the ideographic space stay, an invisible character is escaped
    // byte by byte. After 64 characters the text is cut, and the mark for it stands outside the
    // quotes, where it cannot be taken for input.
    std::string text;
    std::string shown;
  } kCases[] = {
      {"12ab", "'12ab'"},
      {"", "''"},
      {"\x1b]0;owned\a", "''$'\\033'']0;owned'$'\\a'"},
      {"\\033", "'\\033'"},  // the four characters: no escape, so no confusion
      {"it's", "'it'\\''s'"},
      {"'", "''\\'''"},
      {std::string("a\0b", 3), "'a'$'\\000''b'"},
      {"\t\n\r\v\f\b", "''$'\\t\\n\\r\\v\\f\\b'"},
      {"\x7f", "''$'\\177'"},
      {"\xff\xfe", "''$'\\377\\376'"},
      {"\xe6\x97\xa5\xe6\x9c\xac", "'\xe6\x97\xa5\xe6\x9c\xac'"},  // 日本: shown as it is
      {"\xc2\x9b"
       "2J",
       "''$'\\302\\233''2J'"},          // U+009B, a C1 control
      {"\xc2\x9f", "''$'\\302\\237'"},  // U+009F, the last of them
      {"\xc2\xa0", "'\xc2\xa0'"},       // U+00A0, the first after them
      {"ab\xe2\x80\xae"
       "cd",
       "'ab'$'\\342\\200\\256''cd'"},            // U+202E reorders what follows
      {"\xe2\x81\xa6", "''$'\\342\\201\\246'"},  // U+2066, an isolate
      {"a\xe2\x80\xa8"
       "b",
       "'a'$'\\342\\200\\250''b'"},              // U+2028, a line separator
      {"\xe2\x80\xa9", "''$'\\342\\200\\251'"},  // U+2029, a paragraph separator
      {"\xef\xbb\xbf"
       "1",
       "''$'\\357\\273\\277''1'"},               // an invisible byte-order mark
      {"\xed\xa0\x80", "''$'\\355\\240\\200'"},  // a surrogate: not UTF-8
      {"\xe6\x97", "''$'\\346\\227'"},           // a sequence cut short
      {"C:\\x", "'C:\\x'"},
      {std::string(70, 'x'), "'" + std::string(64, 'x') + "'\xe2\x80\xa6"},
      // What draws as nothing must not pass for nothing: '12<ZWSP>34' is not '1234'.
      {"12\u200b34", "'12'$'\\342\\200\\213''34'"},  // zero-width space
      {"12\u00ad34", "'12'$'\\302\\255''34'"},       // soft hyphen
      {"12\u2060", "'12'$'\\342\\201\\240'"},        // word joiner
      {"\u200d", "''$'\\342\\200\\215'"},            // zero-width joiner
      {"1\ufe0f", "'1'$'\\357\\270\\217'"},          // a variation selector
      {"\U000e0031", "''$'\\363\\240\\200\\261'"},   // a tag digit one
      {"\u0600", "''$'\\330\\200'"},                 // an Arabic number sign
      {"\u3164", "''$'\\343\\205\\244'"},            // the Hangul filler
      {"\u00bd", "'\u00bd'"},                        // ½ is seen: shown
      {"\u3000", "'\u3000'"},                        // the ideographic space too
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Quoted(c.text), c.shown);
    // The same again with the second argument given, which fixes its default: text beyond ASCII
    // may be shown.
    EXPECT_EQ(Quoted(c.text, true), c.shown);
  }

  // Where the terminal shows ASCII alone (LANG=C), every other byte is
  // escaped, as coreutils does there, and a cut text ends in "...".
  const struct {
    // The same two letters that were shown above are now six escaped bytes, 0xe6 being \346. Plain
    // ASCII and the cut at 64 characters stay as they were.
    std::string text;
    std::string shown;
  } kAsciiCases[] = {
      {"\xe6\x97\xa5\xe6\x9c\xac", "''$'\\346\\227\\245\\346\\234\\254'"},
      {"a\u00a0b", "'a'$'\\302\\240''b'"},
      {"12ab", "'12ab'"},
      {"it's", "'it'\\''s'"},
      {std::string(70, 'x'), "'" + std::string(64, 'x') + "'..."},
  };
  for (const auto& c : kAsciiCases) EXPECT_EQ(Quoted(c.text, false), c.shown);

  // And as a script meets it; the output itself is data, left as it is.
  const Result result = RunTool({"--to-value", "\x1b]0;owned\a"});
  // The sequence that could set a terminal's title arrives in the message as visible text, quoted
  // like any other refused input.
  EXPECT_EQ(result.err,
            "horvande-convert: ''$'\\033'']0;owned'$'\\a': not a date and time "
            "(YYYY-MM-DD hh:mm:ss, or Sun Sep 09 10:46:40 2001)\n");
  // The line does not begin with a number and so reads as 0 without --strict. What is printed is
  // that number and its date, not the bytes that were read.
  EXPECT_EQ(RunTool({"--tz", "JST-9"}, "\x1b[2J7\n").out, "0\tThu Jan 01 09:00:00 1970\n");
}

}  // namespace
}  // namespace convert
