// TextDecoder on arbitrary bytes, fed in arbitrary pieces: a stream with a
// UTF-16 mark decodes to the same valid UTF-8 however the reads cut it; any
// other stream it does not refuse passes through byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TextDecoder.h"

namespace {

// The text of `bytes` fed to a TextDecoder `piece` bytes at a time.
std::string DecodeThrough(const std::string& bytes, std::size_t piece, bool& refused) {
  convert::TextDecoder decoder;
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    out.append(decoder.Feed(std::string_view(bytes).substr(at, piece)));
  }
  out.append(decoder.Finish());
  refused = decoder.RefusedAsUtf16();
  if (refused && !out.empty()) std::abort();
  return out;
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
  // The corpus's first two bytes chose a piece and a reader's room; the
  // first still chooses the piece.
  const std::size_t piece = data[0] % 7 + 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  bool refusedWhole = false;
  bool refusedCut = false;
  const std::string whole = DecodeThrough(bytes, bytes.size() + 1, refusedWhole);
  const std::string cut = DecodeThrough(bytes, piece, refusedCut);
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
