#include "Options.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "Digits.h"
#include "LineRule.h"
#include "Messages.h"
#include "OptionTable.h"
#include "Quote.h"
#include "UnitByDigits.h"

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
    const OptionInfo* info = OptionNamed(name);
    if (info == nullptr) return Fail(UnknownOption(std::string("--") + std::string(text)));

    const std::string option = "--" + std::string(name);
    if (info->argument.empty()) {
      if (equals != std::string_view::npos) {
        // TRANSLATORS: %s is a long option's name, such as --help.
        return Fail(messages::Text("option '%s' takes no argument", {option}));
      }
      return Apply(info->option, {});
    }
    const std::optional<std::string_view> argument =
        equals != std::string_view::npos ? text.substr(equals + 1) : TakeArgument();
    if (!argument) return Fail(NeedsArgument(option, info->argument));
    Apply(info->option, *argument);
  }

  // "-h", "-V", "-f FILE", "-fFILE", or several at once ("-hV").
  void ShortOptions(std::string_view letters) {
    for (std::size_t i = 0; i < letters.size() && !error_ && !Stopped(); ++i) {
      const OptionInfo* info = OptionLettered(letters[i]);
      // Letters before it would have stopped the parse: name it whole.
      if (info == nullptr) return Fail(UnknownOption(std::string("-") + std::string(letters)));
      if (info->argument.empty()) {
        Apply(info->option, {});
        continue;
      }
      // The rest of the word is the argument, or else the next word.
      std::optional<std::string_view> argument = letters.substr(i + 1);
      if (argument->empty()) argument = TakeArgument();
      if (!argument) return Fail(NeedsArgument(std::string{'-', letters[i]}, info->argument));
      return Apply(info->option, *argument);
    }
  }

  // `argument` is empty for a switch.
  void Apply(OptionName option, std::string_view argument) {
    options_.given |= 1U << static_cast<unsigned>(option);
    applying_ = OptionOf(option).name;
    switch (option) {
      case OptionName::kHelp:
        options_.help = true;
        break;
      case OptionName::kVersion:
        options_.version = true;
        break;
      case OptionName::kToValue:
        options_.toValue = true;
        break;
      case OptionName::kStrict:
        options_.strict = true;
        break;
      case OptionName::kInText:
        options_.inText = true;
        break;
      case OptionName::kAnnotate:
        options_.annotate = true;
        break;
      case OptionName::kTz:
        options_.tz = argument;
        break;
      case OptionName::kFile:
        AddFile(argument);
        break;
      case OptionName::kLabel:
        options_.label = argument;
        break;
      case OptionName::kDigits:
        Digits(argument);
        break;
      case OptionName::kFields:
        Fields(argument);
        break;
      case OptionName::kDelimiter:
        Delimiter(argument);
        break;
      case OptionName::kUnit:
        Unit(argument);
        break;
      case OptionName::kIso:
        options_.iso = true;
        break;
      case OptionName::kFormat:
        Format(argument);
        break;
      case OptionName::kJson:
        options_.json = true;
        break;
      case OptionName::kKey:
        Keys(argument);
        break;
    }
  }

  void Keys(std::string_view list) {
    for (;;) {
      const std::size_t comma = list.find(',');
      const std::string_view name = list.substr(0, comma);
      if (name.empty()) {
        // TRANSLATORS: %s is what --key was given, quoted.
        return Fail(messages::Text("--key takes names joined by commas, not %s", {Quoted(list)}));
      }
      options_.keys.emplace_back(name);
      if (comma == std::string_view::npos) return;
      list.remove_prefix(comma + 1);
    }
  }

  void Format(std::string_view text) {
    std::variant<valuetext::DateFormat, valuetext::FormatError> parsed =
        valuetext::ParseDateFormat(text);
    if (const auto* error = std::get_if<valuetext::FormatError>(&parsed)) {
      if (error->kind == valuetext::FormatError::Kind::kLineEnd) {
        // TRANSLATORS: %s is what in --format's FORMAT writes a line end:
        // %n, or a line feed (\n) or CR (\r) in it.
        return Fail(
            messages::Text("the format's %s would end the line; a date must stay on its line",
                           {error->conversion}));
      }
      // TRANSLATORS: %s is a conversion of --format's FORMAT, as written: %Q.
      return Fail(
          messages::Text("the format has no conversion %s; see --help", {error->conversion}));
    }
    valuetext::DateFormat& form = std::get<valuetext::DateFormat>(parsed);
    if (form.Longest() > valuetext::kLongestFormAnswer) {
      return Fail(messages::Text("the format's date could be longer than %s bytes",
                                 {std::to_string(valuetext::kLongestFormAnswer)}));
    }
    options_.format = std::move(form);
  }

  void Unit(std::string_view unit) {
    // In the order of the table's choices; the last, auto, names none.
    constexpr valuetext::Unit kUnits[] = {valuetext::Unit::kSeconds, valuetext::Unit::kMilliseconds,
                                          valuetext::Unit::kMicroseconds,
                                          valuetext::Unit::kNanoseconds};
    static_assert(std::size(kUnits) + 1 == std::size(kUnitChoices));
    for (std::size_t i = 0; i < std::size(kUnitChoices); ++i) {
      if (unit != kUnitChoices[i]) continue;
      options_.unitByDigits = i == std::size(kUnits);
      options_.unit = options_.unitByDigits ? valuetext::Unit::kSeconds : kUnits[i];
      return;
    }
    // TRANSLATORS: %s is what --unit was given, quoted; s, ms, us, ns and
    // auto are what it takes, as they stand.
    Fail(messages::Text("the unit must be s, ms, us, ns or auto, not %s", {Quoted(unit)}));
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

  // The options that only make sense with others, in the order they are
  // told of: the first that does not go with the rest is the error.
  void CheckCombination() {
    struct Rule {
      OptionName option;
      const char* message;
    };
    const Rule kRules[] = {
        {OptionName::kInText, N_("--in-text and --fields pick values in different ways; give one")},
        {OptionName::kJson,
         N_("--json reads lines of JSON; give it without --in-text or --fields")},
        {OptionName::kKey, N_("--key is used only with --json")},
        {OptionName::kDelimiter, N_("a delimiter is used only with --fields")},
        {OptionName::kDigits, N_("--digits is used only with --in-text or --json")},
        {OptionName::kAnnotate, N_("--annotate is used only with --in-text, --fields or --json")},
        {OptionName::kUnit,
         N_("--unit is used only with --in-text, --fields, --json or --to-value")},
        {OptionName::kIso, N_("--iso writes dates and --to-value writes values; give one")},
        {OptionName::kFormat, N_("--format and --iso are two forms of the date; give one")},
    };
    for (const Rule& rule : kRules) {
      if (options_.Given(rule.option) && !OptionApplies(rule.option, options_)) {
        applying_ = OptionOf(rule.option).name;
        return Fail(messages::Text(rule.message));
      }
    }
    if (options_.format && options_.toValue) {
      if (const std::optional<valuetext::MissingPart> missing =
              valuetext::MissingForReading(*options_.format)) {
        applying_ = OptionOf(OptionName::kFormat).name;
        // TRANSLATORS: %s is the part of a date the format leaves out, one
        // of the texts that follow, with the conversions that give it.
        return Fail(messages::Text("--to-value cannot read the format back: it has no %s",
                                   {messages::Text(MissingPartText(*missing))}));
      }
    }
    if (!options_.Given(OptionName::kDigits)) {
      options_.digits = options_.unitByDigits ? kDigitsByUnit : DefaultDigits(options_.unit);
    }
  }

  static const char* MissingPartText(valuetext::MissingPart part) {
    switch (part) {
      case valuetext::MissingPart::kYear:
        // xgettext:no-c-format
        return N_("year (%Y, or %C with %y)");
      case valuetext::MissingPart::kCentury:
        // xgettext:no-c-format
        return N_("century for its %y (%C, or %Y for the year)");
      case valuetext::MissingPart::kMonth:
        // xgettext:no-c-format
        return N_("month (%m, %b or %B, or %j for the day of the year)");
      case valuetext::MissingPart::kDay:
        // xgettext:no-c-format
        return N_("day (%d or %e, or %j for the day of the year)");
      case valuetext::MissingPart::kHour:
        // xgettext:no-c-format
        return N_("hour (%H or %k, or %I or %l with %p)");
      case valuetext::MissingPart::kHalfOfDay:
        // xgettext:no-c-format
        return N_("AM or PM for its 12-hour clock (%p)");
      case valuetext::MissingPart::kMinute:
        // xgettext:no-c-format
        return N_("minutes (%M)");
      case valuetext::MissingPart::kSecond:
        // xgettext:no-c-format
        return N_("seconds (%S)");
    }
    return "";
  }

  // The error, of the option being applied, if any.
  void Fail(std::string message) { error_ = UsageError{std::move(message), applying_}; }

  std::span<const std::string_view> arguments_;
  std::size_t next_ = 0;
  Options options_;
  std::optional<UsageError> error_;
  std::string_view applying_;  // the long name of the option being applied
};

}  // namespace

std::variant<Options, UsageError> ParseOptions(std::span<const std::string_view> arguments) {
  return Parser(arguments).Parse();
}

bool OptionApplies(OptionName option, const Options& options) {
  const bool fields = options.Given(OptionName::kFields);
  const bool inText = options.Given(OptionName::kInText);
  switch (option) {
    case OptionName::kInText:
      return !fields;
    case OptionName::kFields:
      return !inText;
    case OptionName::kDelimiter:
      return fields;
    case OptionName::kDigits:
      return inText || options.json;
    case OptionName::kAnnotate:
      return inText || fields || options.json;
    case OptionName::kUnit:
      return inText || fields || options.json || options.toValue;
    case OptionName::kJson:
      return !inText && !fields;
    case OptionName::kKey:
      return options.json;
    case OptionName::kIso:
      return !options.toValue;
    case OptionName::kFormat:
      return !options.iso;
    default:
      return true;
  }
}

Settings SettingsOf(const Options& options, const timerules::ZoneSettings& zone,
                    std::string_view argumentEnd) {
  Settings settings;
  if (options.json) {
    settings.mode = Mode::kJsonLines;
    settings.keys = options.keys;
  } else if (options.fields) {
    settings.mode = Mode::kFields;
    settings.fields = *options.fields;
  } else if (options.inText) {
    settings.mode = Mode::kInText;
  }
  settings.toValue = options.toValue;
  settings.unit = options.unit;
  settings.unitByDigits = options.unitByDigits;
  settings.dateForm = options.iso ? valuetext::DateForm::kIso : valuetext::DateForm::kTool;
  settings.format = options.format;
  settings.annotate = options.annotate;
  settings.strict = options.strict;
  settings.digits = options.digits;
  settings.delimiter = options.delimiter;
  settings.zone = zone;
  settings.argumentEnd = argumentEnd;
  return settings;
}

}  // namespace convert
