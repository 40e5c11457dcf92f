#include "ReadLoop.h"

#include <memory>
#include <span>
#include <string_view>

namespace convert {

int ReadInto(Source& in, Converter& converter, Output& out) {
  const std::size_t block = converter.Block();
  // Where the converter has no room yet: until its decoder has seen how
  // the stream begins, or for a whole line's stage, which copies nothing.
  std::unique_ptr<char[]> buffer;
  for (;;) {
    const std::span<char> room = converter.Room();
    char* into = room.data();
    if (room.size() < block) {
      if (!buffer) buffer.reset(new char[block]);
      into = buffer.get();
    }
    const ReadResult got = in.Read(into, block);
    if (got.error != 0) return got.error;
    if (got.size == 0) break;
    converter.Feed(std::string_view(into, got.size));
    if (got.size < block) out.Flush();
    if (out.Failed()) return 0;
  }
  converter.Finish();
  return 0;
}

}  // namespace convert
