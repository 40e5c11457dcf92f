// horvande-convert: the window's conversion on the command line, for one
// value or a stream of millions, and the way back from a date and time.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "Options.h"
#include "Streams.h"
#include "Tally.h"
#include "Zone.h"

namespace convert {

// Exit codes, as GNU tools use them.
inline constexpr int kSuccess = 0;
inline constexpr int kSomeInputFailed = 1;  // also a read or write error
inline constexpr int kUsageError = 2;

// Runs the program with `arguments` (without the program's name) on these
// streams and returns its exit code. Settles its zone itself: --tz (which
// it puts in TZ too, for the system to read a zone name from), else TZ or
// the system's zone; the zone settings the window's functions use are
// neither read nor set. Files named by -f are opened by name.
int Run(std::span<const std::string_view> arguments, Source& in, Sink& out, Sink& err);

// The same, telling `tally` of each value converted and each one left.
int Run(std::span<const std::string_view> arguments, Source& in, Sink& out, Sink& err,
        Tally& tally);

// The same, where messages call the standard input `inName`: the page's
// chosen file, or its text.
int Run(std::span<const std::string_view> arguments, Source& in, std::string_view inName, Sink& out,
        Sink& err, Tally& tally);

class Program;
class Converter;

// A run whose standard input the caller reads and hands over, in pieces of
// any size, as they come: the page's worker, handed a file a batch at a
// time by the browser, which cannot wait in a read. The options are the
// command line's; the stream is the run's standard input, named `inName`.
// Its zone is `zone` where the caller hands one over (the page's, as its
// window has it), unless --tz gives another.
class PushedRun {
 public:
  PushedRun(std::span<const std::string_view> arguments, std::string_view inName, Sink& out,
            Sink& err, Tally& tally, std::optional<timerules::ZoneSettings> zone = std::nullopt);
  PushedRun(const PushedRun&) = delete;
  PushedRun& operator=(const PushedRun&) = delete;
  ~PushedRun();

  // The zone the run reads and writes dates in, once its options are read.
  const timerules::ZoneSettings& Zone() const;

  // Where the options ended the run: the message and the option at fault,
  // as data for a front end to show at its control.
  const std::optional<UsageError>& UsageRefusal() const;

  // Whether the run wants the input: not once the options have ended it (a
  // usage error, --help), nor once its output has failed.
  bool Wants() const;
  // The stream's next bytes.
  void Feed(std::string_view bytes);
  // The stream's end, or `readError` (an errno value) where reading it
  // failed; the run's exit code.
  int Finish(int readError = 0);

 private:
  std::unique_ptr<Program> program_;
  std::unique_ptr<Converter> converter_;
  std::optional<int> status_;  // once the run has ended
};

}  // namespace convert
