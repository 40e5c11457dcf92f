// horvande-convert: the window's conversion on the command line, for one
// value or a stream of millions, and the way back from a date and time.
#pragma once

#include <span>
#include <string_view>

#include "Streams.h"
#include "Tally.h"

namespace convert {

// Exit codes, as GNU tools use them.
inline constexpr int kSuccess = 0;
inline constexpr int kSomeInputFailed = 1;  // also a read or write error
inline constexpr int kUsageError = 2;

// Runs the program with `arguments` (without the program's name) on these
// streams and returns its exit code. Loads the zone settings itself, after
// --tz has been applied. Files named by -f are opened by name.
int Run(std::span<const std::string_view> arguments, Source& in, Sink& out, Sink& err);

// The same, telling `tally` of each value converted and each one left.
int Run(std::span<const std::string_view> arguments, Source& in, Sink& out, Sink& err,
        Tally& tally);

// The same, where messages call the standard input `inName`: the page's
// chosen file, or its text.
int Run(std::span<const std::string_view> arguments, Source& in, std::string_view inName, Sink& out,
        Sink& err, Tally& tally);

}  // namespace convert
