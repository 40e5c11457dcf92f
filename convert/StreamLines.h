// The read loop both filters share: blocks from a source, cut into lines,
// and the output handed on whenever the source stalls.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "LineSplitter.h"
#include "Output.h"
#include "Streams.h"

namespace convert {

// Feeds every line of `in`, read `block` bytes at a time, through
// `splitter` to `handler` (see LineSplitter::Feed). A read that returns less
// than was asked for means the input has stalled, or is about to: what is
// in `out` is written then, so that a live stream's lines come out as they
// come in. Stops early once `out` has failed. Returns 0, or the errno value
// of a failed read; a line that a failed read cut short is dropped.
template <typename Handler>
int ReadLines(Source& in, Output& out, std::size_t block, LineSplitter& splitter,
              Handler& handler) {
  const std::unique_ptr<char[]> buffer(new char[block]);
  for (;;) {
    const ReadResult got = in.Read(buffer.get(), block);
    if (got.error != 0) return got.error;
    if (got.size == 0) break;
    splitter.Feed(std::string_view(buffer.get(), got.size), handler);
    if (got.size < block) out.Flush();
    if (out.Failed()) return 0;
  }
  splitter.Finish(handler);
  return 0;
}

}  // namespace convert
