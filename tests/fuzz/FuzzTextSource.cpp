// TextSource on arbitrary bytes, read in arbitrary pieces: a stream with a
// UTF-16 mark decodes to the same valid UTF-8 however the reads cut it; any
// other stream it does not refuse passes through byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "MemoryStreams.h"
#include "TextSource.h"

namespace {

// Reads all of `bytes` through a TextSource, the source giving at most
// `piece` bytes a read and the reader asking for `room`.
std::string ReadThrough(const std::string& bytes, std::size_t piece, std::size_t room,
                        bool& refused) {
  convert::testing::MemorySource raw(bytes, {piece});
  convert::TextSource text(raw);
  std::string out;
  std::vector<char> block(room);
  for (;;) {
    const convert::ReadResult got = text.Read(block.data(), block.size());
    if (got.size == 0) {
      refused = text.RefusedAsUtf16();
      if (got.error != 0 && !refused) std::abort();
      return out;
    }
    out.append(block.data(), got.size);
  }
}

bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if (lead >= 0x80 && (lead < 0xc2 || lead > 0xf4)) return false;
    if (i + length > text.size()) return false;
    char32_t c = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      c = c << 6 | (next & 0x3f);
    }
    if ((length == 3 && (c < 0x800 || (c >= 0xd800 && c <= 0xdfff))) ||
        (length == 4 && (c < 0x10000 || c > 0x10ffff))) {
      return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t piece = data[0] % 7 + 1;
  const std::size_t room = data[1] % 9 + 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  bool refusedWhole = false;
  bool refusedCut = false;
  const std::string whole = ReadThrough(bytes, bytes.size() + 1, bytes.size() + 4, refusedWhole);
  const std::string cut = ReadThrough(bytes, piece, room, refusedCut);
  const bool marked = bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff");
  if (marked) {
    if (refusedWhole || refusedCut || whole != cut || !IsUtf8(whole)) std::abort();
  } else {
    if (!refusedWhole && whole != bytes) std::abort();
    if (!refusedCut && cut != bytes) std::abort();
    if (refusedWhole != convert::LooksLikeUtf16WithoutMark(bytes)) std::abort();
  }
  return 0;
}
