#include "LineCounter.h"

#include <bit>

#include "ByteScan.h"
#include "LineRule.h"

namespace convert {

std::uint64_t LineEndsIn(const char* at, const char* stop, bool afterCr) {
  std::uint64_t ends = 0;
  char before = afterCr ? '\r' : '\n';
  // Each CR and each LF ends a line, but an LF right after a CR: count
  // both, less the pairs, the pair across two steps too.
  for (; stop - at >= ByteBlock::kSize; at += ByteBlock::kSize) {
    const ByteBlock block(at);
    const std::uint32_t crs = block.Equal('\r');
    const std::uint32_t lfs = block.Equal('\n');
    const std::uint32_t afterCrs = (crs << 1) | (before == '\r' ? 1U : 0U);
    ends += static_cast<std::uint64_t>(std::popcount(crs) + std::popcount(lfs & ~afterCrs));
    before = at[ByteBlock::kSize - 1];
  }
  for (; at < stop; ++at) {
    if (EndsLine(*at, before)) ++ends;
    before = *at;
  }
  return ends;
}

void LineCounter::Feed(std::string_view text) {
  // A mark at the very start is no part of the first line; bytes that only
  // began as one are, and so is the start of one where the stream ends.
  if (!start_.Told()) {
    text = start_.Pass(text);
    open_ = !start_.MarkStart().empty();
  }
  if (text.empty()) return;
  ended_ += LineEndsIn(text.data(), text.data() + text.size(), carry_.AfterCr());
  carry_.EndedIn(text.back());
  open_ = !IsLineEnd(text.back());
}

}  // namespace convert
