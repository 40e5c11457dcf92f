// The program's read loop: a stream read into the converter as it comes.
#pragma once

#include "Converter.h"
#include "Output.h"
#include "Streams.h"

namespace convert {

// Feeds all of `in` to `converter`, read a block at a time into its own
// room where it has one, then ends it. A read that returns less than was
// asked for means the input has stalled, or is about to: what is in `out`
// is written then, so that a live stream's lines come out as they come
// in. Stops early once `out` has failed. Returns 0, or the errno value of
// a failed read; what a failed read cut short is dropped, and the
// converter is not ended.
int ReadInto(Source& in, Converter& converter, Output& out);

}  // namespace convert
