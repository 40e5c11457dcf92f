#include "Options.h"

#include "Digits.h"
#include "LineRule.h"
#include "Messages.h"
#include "Quote.h"

namespace convert {
namespace {

// "-5" is a value; "-x", "--x" and "-+5" are options; "-" is standard input.
bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-' && !timerules::IsAsciiDigit(argument[1]);
}

std::string UnknownOption(std::string_view option) {
  // TRANSLATORS: %s is the option as given, quoted.
  return messages::Text("unknown option %s", {Quoted(option)});
}

std::string NeedsArgument(std::string_view option, std::string_view what) {
  // TRANSLATORS: an option's name (--tz, -f) and what it needs, TEXT or
  // FILE, as --help names it.
  return messages::Text("option '%s' needs a %s", {option, what});
}

// Reads the arguments left to right, as getopt does, stopping at --help and
// --version as GNU tools do.
class Parser {
 public:
  explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

  std::variant<Options, UsageError> Parse() {
    bool optionsEnded = false;
    for (next_ = 0; next_ < arguments_.size() && !error_ && !Stopped();) {
      const std::string_view argument = arguments_[next_++];
      if (optionsEnded || !IsOption(argument)) {
        AddInput(argument);
      } else if (argument == "--") {
        optionsEnded = true;
      } else if (argument.starts_with("--")) {
        LongOption(argument.substr(2));
      } else {
        ShortOptions(argument.substr(1));
      }
    }
    if (!error_ && !Stopped()) CheckCombination();
    if (error_) return *error_;
    if (options_.inputs.empty()) options_.inputs.push_back({Input::Kind::kStandardInput, "-"});
    return options_;
  }

 private:
  bool Stopped() const { return options_.help || options_.version; }

  void AddInput(std::string_view argument) {
    const Input::Kind kind = argument == "-" ? Input::Kind::kStandardInput : Input::Kind::kText;
    options_.inputs.push_back({kind, argument});
  }

  void AddFile(std::string_view name) {
    // "-f -" reads standard input, as date -f - does.
    if (name == "-") {
      options_.inputs.push_back({Input::Kind::kStandardInput, name});
    } else {
      options_.inputs.push_back({Input::Kind::kFile, name});
    }
  }

  // The next argument, for an option that takes one.
  std::optional<std::string_view> TakeArgument() {
    if (next_ == arguments_.size()) return std::nullopt;
    return arguments_[next_++];
  }

  void LongOption(std::string_view text) {
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    std::optional<std::string_view> attached;
    if (equals != std::string_view::npos) attached = text.substr(equals + 1);

    const std::string option = "--" + std::string(name);
    const auto flag = [&](bool& set) {
      // TRANSLATORS: %s is a long option's name, such as --help.
      if (attached) return Fail(messages::Text("option '%s' takes no argument", {option}));
      set = true;
    };
    const auto withArgument = [&](std::string_view what, auto take) {
      const std::optional<std::string_view> argument = attached ? attached : TakeArgument();
      if (!argument) return Fail(NeedsArgument(option, what));
      take(*argument);
    };
    if (name == "help") {
      flag(options_.help);
    } else if (name == "version") {
      flag(options_.version);
    } else if (name == "to-value") {
      flag(options_.toValue);
    } else if (name == "strict") {
      flag(options_.strict);
    } else if (name == "in-text") {
      flag(options_.inText);
    } else if (name == "annotate") {
      flag(options_.annotate);
    } else if (name == "digits") {
      withArgument("N-M", [&](std::string_view digits) { Digits(digits); });
    } else if (name == "fields") {
      withArgument("LIST", [&](std::string_view list) { Fields(list); });
    } else if (name == "delimiter") {
      withArgument("DELIM", [&](std::string_view delimiter) { Delimiter(delimiter); });
    } else if (name == "tz") {
      withArgument("TEXT", [&](std::string_view tz) { options_.tz = tz; });
    } else if (name == "file") {
      withArgument("FILE", [&](std::string_view file) { AddFile(file); });
    } else {
      Fail(UnknownOption(std::string("--") + std::string(text)));
    }
  }

  // "-h", "-V", "-f FILE", "-fFILE", or several at once ("-hV").
  void ShortOptions(std::string_view letters) {
    for (std::size_t i = 0; i < letters.size() && !error_ && !Stopped(); ++i) {
      const auto withArgument = [&](std::string_view option, std::string_view what, auto take) {
        std::optional<std::string_view> argument = letters.substr(i + 1);
        if (argument->empty()) argument = TakeArgument();
        if (!argument) return Fail(NeedsArgument(option, what));
        take(*argument);
      };
      switch (letters[i]) {
        case 'h':
          options_.help = true;
          break;
        case 'V':
          options_.version = true;
          break;
        case 't':
          options_.inText = true;
          break;
        case 'a':
          options_.annotate = true;
          break;
        case 'f':
          return withArgument("-f", "FILE", [&](std::string_view file) { AddFile(file); });
        case 'k':
          return withArgument("-k", "LIST", [&](std::string_view list) { Fields(list); });
        case 'd':
          return withArgument("-d", "DELIM",
                              [&](std::string_view delimiter) { Delimiter(delimiter); });
        default:
          // Letters before it would have stopped the parse: name it whole.
          return Fail(UnknownOption(std::string("-") + std::string(letters)));
      }
    }
  }

  void Fields(std::string_view list) {
    // cut refuses a second list too: which of them was meant is a guess.
    if (options_.fields) {
      return Fail(messages::Text("give one list of fields, joined by commas (-k 1,3)"));
    }
    std::variant<FieldList, std::string> parsed = FieldList::Parse(list);
    if (auto* message = std::get_if<std::string>(&parsed)) return Fail(std::move(*message));
    options_.fields = std::get<FieldList>(std::move(parsed));
  }

  void Digits(std::string_view digits) {
    std::variant<DigitRange, std::string> parsed = ParseDigitRange(digits);
    if (auto* message = std::get_if<std::string>(&parsed)) return Fail(std::move(*message));
    options_.digits = std::get<DigitRange>(parsed);
    digitsGiven_ = true;
  }

  void Delimiter(std::string_view delimiter) {
    // One byte, as cut takes it: a character of several bytes (、) would
    // need fields split in the middle of characters to be told apart.
    if (delimiter.size() != 1 || IsLineEnd(delimiter[0])) {
      // TRANSLATORS: %s is what -d was given, quoted.
      return Fail(messages::Text(
          "the delimiter must be one byte, an ASCII character other than a line end, not %s",
          {Quoted(delimiter)}));
    }
    options_.delimiter = delimiter[0];
  }

  // The options that only make sense with others.
  void CheckCombination() {
    if (options_.inText && options_.fields) {
      return Fail(messages::Text("--in-text and --fields pick values in different ways; give one"));
    }
    if (options_.delimiter && !options_.fields) {
      return Fail(messages::Text("a delimiter is used only with --fields"));
    }
    if (digitsGiven_ && !options_.inText) {
      return Fail(messages::Text("--digits is used only with --in-text"));
    }
    if (options_.annotate && !options_.inText && !options_.fields) {
      return Fail(messages::Text("--annotate is used only with --in-text or --fields"));
    }
  }

  void Fail(std::string message) { error_ = UsageError{std::move(message)}; }

  std::span<const std::string_view> arguments_;
  std::size_t next_ = 0;
  Options options_;
  std::optional<UsageError> error_;
  bool digitsGiven_ = false;
};

}  // namespace

std::variant<Options, UsageError> ParseOptions(std::span<const std::string_view> arguments) {
  return Parser(arguments).Parse();
}

}  // namespace convert
