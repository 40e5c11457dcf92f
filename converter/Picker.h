// What the filters over text share: a picker reads the stream's bytes as
// they come and writes them to the output, each picked value or date
// answered; the loop in TextFilter.cpp feeds it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "DateText.h"
#include "LineCounter.h"
#include "Moment.h"
#include "MomentDate.h"
#include "Output.h"
#include "Printer.h"
#include "Refusal.h"
#include "Settings.h"
#include "Standalone.h"

namespace convert {

// What a picker may hold back at the end of a block, because it may be the
// start of a value or a date that the next block completes: a sign, the
// most digits, a point and the longest fraction, or the longest date with
// its fraction and offset, and the bytes after it that tell whether it
// stands alone (a full-width digit's, at most).
inline constexpr std::size_t kMostHeld =
    std::max(1 + kMostDigits + 1 + valuetext::kLongestFraction, valuetext::kLongestDateText) +
    kFullWidthDigitSize;
// A line of JSON is read whole, up to this long.
inline constexpr std::size_t kMostJsonHeld = std::size_t{1} << 20;
// The same under `settings`: a date of --format's form may be longer.
inline std::size_t MostHeld(const Settings& settings) {
  if (settings.mode == Mode::kJsonLines) return kMostJsonHeld;
  return std::max(kMostHeld, LongestDate(settings) + kFullWidthDigitSize);
}
// The bytes before each block a picker may look back at: a full-width
// digit's.
inline constexpr std::size_t kHistory = kFullWidthDigitSize;

class Picker {
 public:
  virtual ~Picker() = default;
  // Writes [begin, end) to the output, converted, as far as it can tell
  // what it holds: the kHistory bytes before `begin` are those before it
  // (line feeds at the stream's start). Returns how many bytes it has taken; the
  // rest, at most kMostHeld, begin the next call. Takes all at the end.
  virtual std::size_t Take(const char* begin, const char* end, bool atEnd) = 0;
};

// Each holds `settings` and `refused` by reference, to its end. `firstLine`
// 0 counts no lines (an argument).
std::unique_ptr<Picker> NumbersInText(const Settings& settings, Output& out, const Refused& refused,
                                      std::uint64_t firstLine);
std::unique_ptr<Picker> DatesInText(const Settings& settings, Output& out, const Refused& refused,
                                    std::uint64_t firstLine);
std::unique_ptr<Picker> PickedFields(const Settings& settings, Output& out, const Refused& refused,
                                     std::uint64_t firstLine);
std::unique_ptr<Picker> JsonLines(const Settings& settings, Output& out, const Refused& refused,
                                  std::uint64_t firstLine);

// Counts the lines passed, for the places messages name: LF, CR LF and a
// lone CR each end one. `firstLine` 0 counts nothing (an argument).
class LineCount {
 public:
  explicit LineCount(std::uint64_t firstLine) : line_(firstLine) {}
  // [from, to) passed; from[-1] is the byte before it.
  void Pass(const char* from, const char* to) {
    if (line_ != 0) line_ += LineEndsIn(from, to, from[-1] == '\r');
  }
  std::uint64_t Line() const { return line_; }

 private:
  std::uint64_t line_;
};

}  // namespace convert
