/*
 * Reads a source to its end block by block, feeding one stage.
 */
#include "TextStage.h"

#include <memory>

namespace convert {

int Pump(Source& in, TextStage& stage, Output& out, std::size_t block) {
  const std::unique_ptr<char[]> buffer(new char[block]);
  for (;;) {
    const std::span<char> room = stage.Room();
    // Room moves with what the stage holds, so it is asked anew each round.
    char* const into = room.size() >= block ? room.data() : buffer.get();
    const ReadResult got = in.Read(into, block);
    if (got.error != 0) return got.error;
    if (got.size == 0) break;
    stage.Feed(std::string_view(into, got.size));
    if (got.size < block) out.Flush();
    // Also 0, with Finish skipped: only out.Failed() tells this from success.
    if (out.Failed()) return 0;
  }
  stage.Finish();
  return 0;
}

}  // namespace convert
