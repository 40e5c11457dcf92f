#include "ConvertTool.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "Converter.h"
#include "FileStreams.h"
#include "Help.h"
#include "Messages.h"
#include "MomentDate.h"
#include "OptionTable.h"
#include "Options.h"
#include "Output.h"
#include "Platform.h"
#include "Quote.h"
#include "ReadLoop.h"
#include "Zone.h"
#include "ZoneOption.h"

namespace convert {
namespace {

constexpr std::string_view kProgram = "horvande-convert";

}  // namespace

// The run: its options, then each input in turn.
class Program {
 public:
  Program(Source& in, std::optional<std::string> inName, Sink& out, Sink& err, Tally* tally,
          std::optional<timerules::ZoneSettings> zone = std::nullopt)
      : in_(in),
        inName_(std::move(inName)),
        out_(out),
        output_(out),
        messages_(err, kMessageBlock),
        shared_(SameDestination(out, err)),
        tally_(tally),
        given_(zone) {
    output_.TellConverted(tally);
    if (!shared_) output_.FlushesThen(&messages_);
  }

  int Run(std::span<const std::string_view> arguments) {
    if (const std::optional<int> ended = Begin(arguments)) return *ended;
    for (const Input& input : options_.inputs) {
      Answer(input);
      if (output_.Failed()) break;
    }
    return Finish("");
  }

  // Reads the options and settles the zone. Returns the exit code where the
  // run ends there (a usage error, --help, --version).
  std::optional<int> Begin(std::span<const std::string_view> arguments) {
    std::variant<Options, UsageError> parsed = ParseOptions(arguments);
    if (auto* error = std::get_if<UsageError>(&parsed)) return Usage(std::move(*error));
    options_ = std::move(std::get<Options>(parsed));
    const Options& options = options_;
    if (options.help) {
      return Finish(
          HelpText(kProgram, {.zonesHaveNames = timerules::ActivePlatform().ZonesHaveNames(),
                              .crLfLines = OutputLinesEndInCrLf()}));
    }
    if (options.version) return Finish(VersionText(kProgram));
    // Kept whole: the arguments may go before the stream has ended.
    if (options.label) label_ = Quoted(*options.label);
    if (const std::optional<int> ended = SettleZone(options)) return ended;
    if (options.iso && !valuetext::IsoWritesZone(zone_)) {
      return Usage({IsoZoneError(options), OptionOf(OptionName::kIso).name});
    }

    // Every byte of text picked from comes out as it came, its line ends
    // too; an argument's line ends as the platform's do.
    settings_ = SettingsOf(options, zone_, OutputLinesEndInCrLf() ? "\r\n" : "\n");
    if (PicksInText(settings_)) KeepOutputBytes();
    return std::nullopt;
  }

  // A converter for a stream called `name`, which the caller feeds. Once it
  // has ended, or a read has failed, Ended tells what is wrong with it.
  std::unique_ptr<Converter> StreamConverter(const std::string& name) {
    return std::make_unique<Converter>(settings_, output_, RefusedTold(name), tally_);
  }

  // After the stream `name`: it was refused whole, or a read failed with
  // `error`.
  void Ended(const Converter& converter, const std::string& name, int error) {
    if (converter.RefusedAsUtf16()) {
      // TRANSLATORS: %s is "standard input" or a file's name, quoted.
      return RefusedWhole(messages::Text(
          "%s: UTF-16 text without its byte-order mark; save it as UTF-8, or as UTF-16 with its "
          "mark",
          {name}));
    }
    if (error != 0) RefusedWhole(name + ": " + ErrorText(error));
  }

  // The zone the run reads and writes every date in.
  const timerules::ZoneSettings& Zone() const { return zone_; }

  // What the standard input is called in messages.
  std::string InName() const {
    if (label_) return *label_;
    // TRANSLATORS: where a message about a line of the standard input
    // says which stream it was.
    return inName_ ? *inName_ : messages::Text("standard input");
  }

  // Writes everything still gathered; the exit code.
  int End() { return Finish(""); }

  bool OutputFailed() const { return output_.Failed(); }

  // The usage error the run ended with, if it did.
  const std::optional<UsageError>& UsageRefusal() const { return usage_; }

 private:
  // The run's zone: --tz, else the zone the caller handed over (the page's),
  // else the TZ variable or the system's zone, as the window's start-up
  // reads them. Returns the exit code where the run ends there.
  std::optional<int> SettleZone(const Options& options) {
    if (options.tz) {
      const ZoneCheck zone = CheckZoneOption(*options.tz);
      if (!zone.error.empty()) return Usage({zone.error, OptionOf(OptionName::kTz).name});
      for (const std::string& warning : zone.warnings) Message(warning);
      // TZ too, for whatever else of the process reads it, and for the
      // system to read a zone name from.
      timerules::ActivePlatform().SetTzVariable(std::string(*options.tz));
      zone_ = zone.zone ? *zone.zone : timerules::PlatformZoneSettings();
      return std::nullopt;
    }
    if (given_) {
      zone_ = *given_;
      return std::nullopt;
    }
    // The window falls back to the system's zone in silence; a script is
    // told.
    const std::optional<std::string> tz = timerules::ActivePlatform().TzVariable();
    zone_ = timerules::PlatformZoneSettings();
    if (const std::optional<std::string> warning = UnusableTzWarning(tz, zone_)) Message(*warning);
    return std::nullopt;
  }

  // Why --iso cannot write the run's zone: an offset ISO 8601 has no form
  // for, a day or more from UTC, or with seconds, which would not read back.
  std::string IsoZoneError(const Options& options) const {
    const std::string offset =
        timerules::UtcOffsetText(valuetext::ClockIsoCannotHold(zone_).value_or(zone_));
    if (options.tz) {
      // TRANSLATORS: %s is the --tz text, quoted, then the zone's offset
      // that ISO 8601 cannot hold, such as UTC-24.
      return messages::Text(
          "--iso cannot write the zone %s: its clock is %s, and ISO 8601 holds offsets from UTC "
          "of less than 24 hours",
          {Quoted(*options.tz), offset});
    }
    if (const std::optional<std::string> tz = timerules::ActivePlatform().TzVariable();
        !given_ && tz &&
        timerules::ZoneSourceOf(timerules::ActivePlatform(), tz) ==
            timerules::ZoneSource::kShortForm) {
      // TRANSLATORS: %s is the TZ variable's text, quoted, then the zone's
      // offset that ISO 8601 cannot hold, such as UTC-24.
      return messages::Text(
          "--iso cannot write the zone TZ=%s: its clock is %s, and ISO 8601 holds offsets from "
          "UTC of less than 24 hours",
          {Quoted(*tz), offset});
    }
    // TRANSLATORS: %s is the zone's offset that ISO 8601 cannot hold, such
    // as UTC-24.
    return messages::Text(
        "--iso cannot write the run's zone: its clock is %s, and ISO 8601 holds offsets from UTC "
        "of less than 24 hours",
        {offset});
  }

  void Answer(const Input& input) {
    switch (input.kind) {
      case Input::Kind::kText:
        return AnswerText(input.text);
      case Input::Kind::kStandardInput:
        return AnswerLines(in_, InName());
      case Input::Kind::kFile: {
        const OpenedFile file{std::string(input.text)};
        if (file.Fd() < 0) return Failed(Quoted(input.text) + ": " + ErrorText(file.Error()));
        FileSource source(file.Fd());
        return AnswerLines(source, Quoted(input.text));
      }
    }
  }

  // Arguments, by one converter the run makes at the first.
  void AnswerText(std::string_view text) {
    if (!arguments_) arguments_ = std::make_unique<Converter>(settings_, output_, RefusedTold(""));
    arguments_->Argument(text);
  }

  void AnswerLines(Source& source, const std::string& name) {
    // Its own output read back would grow the file until the disk is full.
    const std::optional<FileIdentity> file = source.RegularFile();
    const std::optional<FileIdentity> output = out_.RegularFile();
    if (file && output && SameFile(*file, *output)) {
      // TRANSLATORS: %s is "standard input" or a file's name, quoted.
      return Failed(messages::Text("%s: input file is output file", {name}));
    }
    const std::unique_ptr<Converter> converter = StreamConverter(name);
    const int error = ReadInto(source, *converter, output_);
    Ended(*converter, name, error);
  }

  Refused RefusedTold(const std::string& name) {
    return [this, name](Place place, std::string_view text, const Refusal& why) {
      Refuse(name, place, text, why);
    };
  }

  // The refusal's message for an argument (line 0), for line `line` of the
  // stream `name`, or for a field of it; the exit status tells of it too.
  void Refuse(const std::string& name, Place place, std::string_view text, const Refusal& refusal) {
    // A log may have a refusal a line: what each message is made of is
    // kept from one to the next, so that making it allocates nothing.
    QuoteInto(quoted_, text, messages::ShowsUnicode());
    char lineDigits[kCountDigits];
    char fieldDigits[kCountDigits];
    const std::string_view line = DigitsOf(place.line, lineDigits);
    const std::string_view field = DigitsOf(place.field, fieldDigits);
    values_.clear();
    const char* message = refusal.ofArgument;
    if (place.line == 0) {
      values_.assign({quoted_});
    } else if (place.field == 0) {
      values_.assign({name, line, quoted_});
      message = refusal.ofLine;
    } else {
      values_.assign({name, line, field, quoted_});
      message = refusal.ofField;
    }
    values_.insert(values_.end(), refusal.details.begin(), refusal.details.end());
    told_.clear();
    messages::FormatInto(told_, TranslatedOnce(message), values_);
    if (tally_ != nullptr) tally_->Left(told_);
    Failed(told_);
  }

  // The digits of a line's or a field's number, in `room`.
  static constexpr std::size_t kCountDigits = 20;  // 2^64 - 1
  static std::string_view DigitsOf(std::uint64_t count, char (&room)[kCountDigits]) {
    const auto end = std::to_chars(room, room + kCountDigits, count).ptr;
    return {room, static_cast<std::size_t>(end - room)};
  }

  // A refusal's message in the person's language, looked up once a run: a
  // log may have a refusal a line, and each lookup reads the environment.
  std::string_view TranslatedOnce(const char* message) {
    const auto [at, added] = translated_.try_emplace(message);
    if (added) at->second = messages::Translated(message);
    return at->second;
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
      messages_.Flush();
      return kSomeInputFailed;
    }
    messages_.Flush();
    return status_;
  }

  int Usage(UsageError error) {
    Message(error.message);
    usage_ = std::move(error);
    // TRANSLATORS: %s is the program's name.
    Message(messages::Text("Try '%s --help' for more information.", {kProgram}), false);
    output_.Flush();
    messages_.Flush();
    return kUsageError;
  }

  void RefusedWhole(const std::string& message) {
    if (tally_ != nullptr) tally_->InputRefused(message);
    Failed(message);
  }

  void Failed(const std::string& message) {
    Message(message);
    status_ = kSomeInputFailed;
  }

  // One line on standard error, after what standard output has so far.
  // Where both go to one place (a terminal, 2>&1), it goes between the
  // output's lines in the same block; elsewhere it waits for the output's
  // next write. Each message written at once with the output before it took
  // two writes a refusal: 38 times the run without --strict, on a log whose
  // every line was refused. A failure to write it leaves nothing else to
  // tell.
  void Message(std::string_view text, bool named = true) {
    Output& to = shared_ && !output_.Failed() ? output_ : messages_;
    if (named) {
      to.Append(kProgram);
      to.Append(": ");
    }
    to.Append(text);
    to.Append("\n");
  }

  // Messages on their own are written 64 KiB at a time.
  static constexpr std::size_t kMessageBlock = std::size_t{64} << 10;

  Source& in_;
  std::optional<std::string> inName_;  // for "standard input", where the caller names it
  std::optional<std::string> label_;   // for it, where --label names it, quoted
  Sink& out_;
  Output output_;
  Output messages_;  // standard error's, where it is not standard output's place
  bool shared_;      // standard output and error go to one place
  std::unordered_map<const char*, std::string_view> translated_;
  std::string quoted_;  // of the last refusal, and the rest of its message
  std::vector<std::string_view> values_;
  std::string told_;
  Tally* tally_;
  std::optional<timerules::ZoneSettings> given_;  // by the caller, where it has one
  timerules::ZoneSettings zone_;
  Options options_;
  Settings settings_;                     // what every input is converted by
  std::optional<UsageError> usage_;       // where the options ended the run
  std::unique_ptr<Converter> arguments_;  // once there is one
  int status_ = kSuccess;
};

namespace {

// No standard input: a pushed run is fed its stream instead.
class NoInput final : public Source {
 public:
  ReadResult Read(char* /*into*/, std::size_t /*room*/) override { return {}; }
};

Source& NoStandardInput() {
  static NoInput none;
  return none;
}

}  // namespace

PushedRun::PushedRun(std::span<const std::string_view> arguments, std::string_view inName,
                     Sink& out, Sink& err, Tally& tally,
                     std::optional<timerules::ZoneSettings> zone)
    : program_(std::make_unique<Program>(NoStandardInput(), std::string(inName), out, err, &tally,
                                         zone)) {
  status_ = program_->Begin(arguments);
  if (!status_) converter_ = program_->StreamConverter(program_->InName());
}

PushedRun::~PushedRun() = default;

const timerules::ZoneSettings& PushedRun::Zone() const { return program_->Zone(); }

const std::optional<UsageError>& PushedRun::UsageRefusal() const {
  return program_->UsageRefusal();
}

bool PushedRun::Wants() const { return converter_ && !program_->OutputFailed(); }

void PushedRun::Feed(std::string_view bytes) {
  if (Wants()) converter_->Feed(bytes);
}

int PushedRun::Finish(int readError) {
  if (status_) return *status_;
  // Nothing more is converted once the output has failed, as the command
  // line stops reading then.
  if (readError == 0 && !program_->OutputFailed()) converter_->Finish();
  program_->Ended(*converter_, program_->InName(), readError);
  converter_.reset();
  status_ = program_->End();
  return *status_;
}

int Run(std::span<const std::string_view> arguments, Source& in, Sink& out, Sink& err) {
  return Program(in, std::nullopt, out, err, nullptr).Run(arguments);
}

int Run(std::span<const std::string_view> arguments, Source& in, Sink& out, Sink& err,
        Tally& tally) {
  return Program(in, std::nullopt, out, err, &tally).Run(arguments);
}

int Run(std::span<const std::string_view> arguments, Source& in, std::string_view inName, Sink& out,
        Sink& err, Tally& tally) {
  return Program(in, std::string(inName), out, err, &tally).Run(arguments);
}

}  // namespace convert
