#include "ConvertTool.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "DateLines.h"
#include "FileStreams.h"
#include "Messages.h"
#include "Options.h"
#include "Output.h"
#include "Quote.h"
#include "ValueFilter.h"
#include "ValueText.h"
#include "WholeValue.h"
#include "Zone.h"
#include "ZoneOption.h"

namespace convert {
namespace {

constexpr std::string_view kProgram = "horvande-convert";

// The help, one message for each paragraph and each option, as GNU tools
// word theirs.
std::string HelpText() {
  using messages::Text;
  const std::string_view program = kProgram;
  return Text(
             // TRANSLATORS: %s is the program's name, twice. VALUE, DATE and
             // OPTION name what the command line holds; keep them as they
             // are, here and in every message of the help.
             "Usage: %s [OPTION]... [VALUE]...\n"
             "  or:  %s [OPTION]... --to-value [DATE]...\n",
             {program, program}) +
         Text(
             "Print the local date and time of each VALUE, a signed 32-bit count of\n"
             "seconds since 1970-01-01 00:00:00 UTC, as the Horvande window shows it.\n"
             "With no VALUE, or with -, read one value a line from standard input and\n"
             "print VALUE<TAB>DATE for each line, VALUE as the value reads. A line ends\n"
             "at LF, CR LF or a lone CR; a UTF-8 byte-order mark at the start is skipped.\n"
             "Every line of a stream gives one output line, an empty one for a line\n"
             "that is refused, so the output pairs with the input (paste).\n") +
         "\n" +
         Text(
             "  -f, --file=FILE  read one VALUE (or DATE) a line from FILE, as from\n"
             "                   standard input; - is standard input\n") +
         Text(
             "      --strict     refuse a VALUE that is not a whole 32-bit number\n"
             "                   (blanks, a sign and digits only), naming it on\n"
             "                   standard error, rather than read it as the window does\n") +
         Text(
             "      --to-value   print the value of each DATE instead, given as\n"
             "                   \"YYYY-MM-DD hh:mm:ss\" (or with T for the space) or as\n"
             "                   \"Sun Sep 09 10:46:40 2001\", blanks around it\n") +
         Text("      --tz=TEXT    use the zone TEXT for this run (see below)\n") +
         Text("  -h, --help       print this help and exit\n") +
         Text("  -V, --version    print the version and exit\n") + "\n" +
         Text(
             "A value reads as the window reads it: text that is no number reads as 0,\n"
             "numbers beyond the 32-bit range as the nearest bound. A value with no\n"
             "local time prints as (null). Blanks are spaces and tabs.\n") +
         "\n" +
         Text(
             "The zone is --tz TEXT, else the TZ variable, else the system's zone.\n"
             "--tz takes the short form: three letters, hours west of UTC (at most 24),\n"
             "and optionally a daylight name of three letters (JST-9, EST5EDT); minutes\n"
             "after the hours, a daylight offset and a POSIX transition rule after the\n"
             "daylight name are allowed but not used, with a warning. Or TEXT names an\n"
             "installed zone (Asia/Tokyo) or is an absolute path to a zone file, read as\n"
             "its standard offset this year. Anything else is a usage error.\n"
             "Daylight saving always follows the tool's own fixed rule, from the first\n"
             "Sunday of April to the last Sunday of October, not the zone's real dates.\n") +
         "\n" +
         Text(
             "Exit status: 0 if all went well; 1 if an input was refused or had no\n"
             "value, or on a read or write error; 2 on a usage error. A closed pipe\n"
             "ends the run as it ends every filter: by SIGPIPE (141 in a shell), or,\n"
             "where SIGPIPE is ignored, with status 1 and no message.\n");
}

// The version, which scripts read, and what a person may do with the
// program.
std::string VersionText() {
  return std::string(kProgram) + " " + HORVANDE_VERSION + "\n" +
         messages::Text(
             "This is free software under the MIT License: you are free to change and\n"
             "redistribute it. There is NO WARRANTY, to the extent permitted by law.\n");
}

void SetTzVariable(const std::string& text) {
#ifdef _WIN32
  _putenv_s("TZ", text.c_str());
#else
  setenv("TZ", text.c_str(), 1);
#endif
}

class Program {
 public:
  Program(Source& in, Sink& out, Sink& err) : in_(in), out_(out), output_(out), err_(err) {}

  int Run(std::span<const std::string_view> arguments) {
    const std::variant<Options, UsageError> parsed = ParseOptions(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed)) return Usage(error->message);
    const Options& options = std::get<Options>(parsed);
    if (options.help) return Finish(HelpText());
    if (options.version) return Finish(VersionText());
    if (options.tz) {
      const ZoneCheck zone = CheckZoneOption(*options.tz);
      if (!zone.error.empty()) return Usage(zone.error);
      for (const std::string& warning : zone.warnings) Message(warning);
      SetTzVariable(std::string(*options.tz));
    }
    // The zone, as the window's start-up reads it, TZ as --tz left it.
    timerules::LoadZoneSettings();

    toValue_ = options.toValue;
    strict_ = options.strict;
    for (const Input& input : options.inputs) {
      Answer(input);
      if (output_.Failed()) break;
    }
    return Finish("");
  }

 private:
  void Answer(const Input& input) {
    switch (input.kind) {
      case Input::Kind::kText:
        return AnswerText(input.text);
      case Input::Kind::kStandardInput:
        // TRANSLATORS: where a message about a line of the standard input
        // says which stream it was.
        return AnswerLines(in_, messages::Text("standard input"));
      case Input::Kind::kFile: {
        const OpenedFile file{std::string(input.text)};
        if (file.Fd() < 0) return Failed(Quoted(input.text) + ": " + ErrorText(file.Error()));
        FileSource source(file.Fd());
        return AnswerLines(source, Quoted(input.text));
      }
    }
  }

  void AnswerText(std::string_view text) {
    if (toValue_) {
      WriteDateValue(text, output_, UnreadDateTold(""));
      return;
    }
    if (strict_) {
      const ValueFault fault = CheckWholeValue(text);
      if (fault != ValueFault::kNone) return Refuse("", 0, text, RefusalOf(fault));
    }
    const std::int32_t value = valuetext::ReadValue(text);
    char* at = output_.Reserve();
    at += valuetext::WriteDateTimeFieldLine(
        value, std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
    output_.Commit(at);
  }

  void AnswerLines(Source& source, const std::string& name) {
    // Its own output read back would grow the file until the disk is full.
    const std::optional<FileIdentity> file = source.RegularFile();
    const std::optional<FileIdentity> output = out_.RegularFile();
    if (file && output && SameFile(*file, *output)) {
      // TRANSLATORS: %s is "standard input" or a file's name, quoted.
      return Failed(messages::Text("%s: input file is output file", {name}));
    }
    int error = 0;
    if (toValue_) {
      error = FilterDates(source, output_, Output::kDefaultBlock, UnreadDateTold(name));
    } else {
      const auto refused = [&](std::uint64_t line, std::string_view text, ValueFault fault) {
        Refuse(name, line, text, RefusalOf(fault));
      };
      error = FilterValues(source, output_, FilterSettings{.strict = strict_}, refused);
    }
    if (error != 0) Failed(name + ": " + ErrorText(error));
  }

  UnreadDate UnreadDateTold(const std::string& name) {
    return [this, name](std::uint64_t line, std::string_view text, const Refusal& why) {
      Refuse(name, line, text, why);
    };
  }

  // The refusal's message for an argument (`line` 0) or for line `line` of
  // the stream `name`; the exit status tells of it too.
  void Refuse(const std::string& name, std::uint64_t line, std::string_view text,
              const Refusal& refusal) {
    const std::string quoted = Quoted(text);
    const std::string number = std::to_string(line);
    std::vector<std::string_view> values;
    if (line == 0) {
      values = {quoted};
    } else {
      values = {name, number, quoted};
    }
    values.insert(values.end(), refusal.details.begin(), refusal.details.end());
    Failed(messages::Text(line == 0 ? refusal.ofArgument : refusal.ofLine, values));
  }

  // Writes `text` and everything still gathered; the exit code.
  int Finish(std::string_view text) {
    output_.Append(text);
    if (!output_.Flush()) {
      // A reader that has gone is no failure to tell anyone of: coreutils
      // end quietly too. Anything else (a full disk) is.
      if (!IsClosedPipe(output_.Error())) {
        // TRANSLATORS: %s is the system's reason, such as "No space left on
        // device".
        Message(messages::Text("write error: %s", {ErrorText(output_.Error())}));
      }
      return kSomeInputFailed;
    }
    return status_;
  }

  int Usage(const std::string& message) {
    Message(message);
    // TRANSLATORS: %s is the program's name.
    Message(messages::Text("Try '%s --help' for more information.", {kProgram}), false);
    return kUsageError;
  }

  void Failed(const std::string& message) {
    Message(message);
    status_ = kSomeInputFailed;
  }

  // One line on standard error, after what standard output has so far. A
  // failure to write it leaves nothing else to tell.
  void Message(const std::string& text, bool named = true) {
    output_.Flush();
    err_.Write((named ? std::string(kProgram) + ": " : std::string()) + text + "\n");
  }

  Source& in_;
  Sink& out_;
  Output output_;
  Sink& err_;
  bool toValue_ = false;
  bool strict_ = false;
  int status_ = kSuccess;
};

}  // namespace

int Run(std::span<const std::string_view> arguments, Source& in, Sink& out, Sink& err) {
  return Program(in, out, err).Run(arguments);
}

}  // namespace convert
