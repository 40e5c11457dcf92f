// The lines of a stream's text, counted as it comes in pieces of any size,
// by the line rule every filter uses (LineRule.h): for a front end that
// shows how far a run has come (the page's progress and its "Lines read").
// It only counts, sixteen bytes a step where the machine can, so that the
// count costs the run little beside the conversion itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "LineRule.h"

namespace convert {

// The line ends in [at, stop), `afterCr` telling whether the byte before
// `at` was a CR (whose LF, then, ends nothing).
std::uint64_t LineEndsIn(const char* at, const char* stop, bool afterCr);

class LineCounter {
 public:
  void Feed(std::string_view text);

  // The lines so far: every line ended, and one begun and not yet ended,
  // as a last line without an end still counts.
  std::uint64_t Lines() const { return ended_ + (open_ ? 1 : 0); }

 private:
  std::uint64_t ended_ = 0;
  bool open_ = false;   // a line has begun since the last line end
  LineEndCarry carry_;  // a CR that ended the text so far
  StreamStart start_;   // a byte-order mark, until it is told
};

}  // namespace convert
