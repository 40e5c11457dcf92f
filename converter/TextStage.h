// What each filter is at heart: a stage that is handed a stream's text as
// it comes, in pieces of any size, converts it into an Output, and is told
// when the text ends. The command line reads a file into one; the page's
// worker hands it each batch of a file the browser reads.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "Output.h"
#include "Streams.h"

namespace convert {

class TextStage {
 public:
  virtual ~TextStage() = default;
  // The stream's next text: converted as far as it can be told, the rest
  // held (a line or a value cut by the piece's edge).
  virtual void Feed(std::string_view text) = 0;
  // The stream's end: what was held, converted.
  virtual void Finish() = 0;
  // Where the stream's next bytes may be read straight into, so that the
  // stage need not copy them: Feed is then handed text that starts there.
  // Empty where the stage has no such room, or the bytes are not yet its
  // text. Valid until the next Feed.
  virtual std::span<char> Room() { return {}; }
};

// Feeds all of `in`, read `block` bytes at a time (into the stage's own
// room where it has one of that size), to `stage`, then ends it. A read that returns less than was
// asked for means the input has stalled, or is about to: what is in `out` is written then, so that
// a live stream's lines come out as they come in. Stops early once `out` has failed. Returns 0, or
// the errno value of a failed read; what a failed read cut short is dropped, and the stage is not
// ended.
int Pump(Source& in, TextStage& stage, Output& out, std::size_t block);

}  // namespace convert
