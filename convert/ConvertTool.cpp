#include "ConvertTool.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

#include "DateLines.h"
#include "FileStreams.h"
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
constexpr std::string_view kUsage =
    "Usage: horvande-convert [OPTION]... [VALUE]...\n"
    "  or:  horvande-convert [OPTION]... --to-value [DATE]...\n"
    "Print the local date and time of each VALUE, a signed 32-bit count of\n"
    "seconds since 1970-01-01 00:00:00 UTC, as the Horvande window shows it.\n"
    "With no VALUE, or with -, read one value a line from standard input and\n"
    "print VALUE<TAB>DATE for each line, VALUE as the value reads. A line ends\n"
    "at LF, CR LF or a lone CR; a UTF-8 byte-order mark at the start is skipped.\n"
    "Every line of a stream gives one output line, an empty one for a line\n"
    "that is refused, so the output pairs with the input (paste).\n"
    "\n"
    "  -f, --file=FILE  read one VALUE (or DATE) a line from FILE, as from\n"
    "                   standard input; - is standard input\n"
    "      --strict     refuse a VALUE that is not a whole 32-bit number\n"
    "                   (blanks, a sign and digits only), naming it on\n"
    "                   standard error, rather than read it as the window does\n"
    "      --to-value   print the value of each DATE instead, given as\n"
    "                   \"YYYY-MM-DD hh:mm:ss\" (or with T for the space) or as\n"
    "                   \"Sun Sep 09 10:46:40 2001\", blanks around it\n"
    "      --tz=TEXT    use the zone TEXT for this run (see below)\n"
    "  -h, --help       print this help and exit\n"
    "  -V, --version    print the version and exit\n"
    "\n"
    "A value reads as the window reads it: text that is no number reads as 0,\n"
    "numbers beyond the 32-bit range as the nearest bound. A value with no\n"
    "local time prints as (null). Blanks are spaces and tabs.\n"
    "\n"
    "The zone is --tz TEXT, else the TZ variable, else the system's zone.\n"
    "--tz takes the short form: three letters, hours west of UTC (at most 24),\n"
    "and optionally a daylight name of three letters (JST-9, EST5EDT); minutes\n"
    "after the hours, a daylight offset and a POSIX transition rule after the\n"
    "daylight name are allowed but not used, with a warning. Or TEXT names an\n"
    "installed zone (Asia/Tokyo) or is an absolute path to a zone file, read as\n"
    "its standard offset this year. Anything else is a usage error.\n"
    "Daylight saving always follows the tool's own fixed rule, from the first\n"
    "Sunday of April to the last Sunday of October, not the zone's real dates.\n"
    "\n"
    "Exit status: 0 if all went well; 1 if an input was refused or had no\n"
    "value, or on a read or write error; 2 on a usage error. A closed pipe\n"
    "ends the run as it ends every filter: by SIGPIPE (141 in a shell), or,\n"
    "where SIGPIPE is ignored, with status 1 and no message.\n";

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
    if (options.help) return Finish(kUsage);
    if (options.version) {
      return Finish(std::string(kProgram) + " " + HORVANDE_VERSION + "\n");
    }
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
        return AnswerLines(in_, "standard input");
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
      if (fault != ValueFault::kNone) return Refused("", 0, text, fault);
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
      return Failed(name + ": input file is output file");
    }
    int error = 0;
    if (toValue_) {
      error = FilterDates(source, output_, Output::kDefaultBlock, UnreadDateTold(name));
    } else {
      const auto refused = [&](std::uint64_t line, std::string_view text, ValueFault fault) {
        Refused(name, line, text, fault);
      };
      error = FilterValues(source, output_, FilterSettings{.strict = strict_}, refused);
    }
    if (error != 0) Failed(name + ": " + ErrorText(error));
  }

  UnreadDate UnreadDateTold(const std::string& name) {
    return [this, name](std::uint64_t line, std::string_view text, const std::string& why) {
      status_ = kSomeInputFailed;
      Message(Where(name, line) + Quoted(text) + ": " + why);
    };
  }

  void Refused(const std::string& name, std::uint64_t line, std::string_view text,
               ValueFault fault) {
    Failed(Where(name, line) + Quoted(text) + ": " + std::string(FaultText(fault)));
  }

  // "standard input, line 3: " for a line of a stream; nothing for an
  // argument.
  static std::string Where(const std::string& name, std::uint64_t line) {
    if (line == 0) return "";
    return name + ", line " + std::to_string(line) + ": ";
  }

  // Writes `text` and everything still gathered; the exit code.
  int Finish(std::string_view text) {
    output_.Append(text);
    if (!output_.Flush()) {
      // A reader that has gone is no failure to tell anyone of: coreutils
      // end quietly too. Anything else (a full disk) is.
      if (!IsClosedPipe(output_.Error())) Message("write error: " + ErrorText(output_.Error()));
      return kSomeInputFailed;
    }
    return status_;
  }

  int Usage(const std::string& message) {
    Message(message);
    Message("Try '" + std::string(kProgram) + " --help' for more information.", false);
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
