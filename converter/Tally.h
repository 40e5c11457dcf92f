// What a run converted, told as it goes, for a front end that shows a
// summary of it (the page's many-values part): each value converted, each
// one left as it was with the message that says why. The command line
// itself keeps no tally.
#pragma once

#include <cstdint>
#include <string>

#include "Moment.h"

namespace convert {

class Tally {
 public:
  virtual ~Tally() = default;
  // A value converted to its date, or a date to its value, with the
  // fraction of a second it had, if any.
  virtual void Converted(std::int32_t value, const valuetext::Fraction& fraction) = 0;
  // Something picked that was left as it was, and the message --strict
  // writes for it.
  virtual void Left(const std::string& message) = 0;
  // A whole line's value whose answer is "(null)": it has no local time in
  // the zone, so it is no date to count, and no message is written for it.
  virtual void NoLocalTime() = 0;
  // The lines of the input read so far, counted in its text as decoded,
  // after each read: how far the run has come.
  virtual void LinesRead(std::uint64_t lines) { static_cast<void>(lines); }
  // An input refused whole (UTF-16 without its mark, a read that failed),
  // and the message that says why: nothing of it was converted.
  virtual void InputRefused(const std::string& message) { static_cast<void>(message); }
};

}  // namespace convert
