#include "LineCounter.h"

#include <bit>

#include "LineRule.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace convert {
namespace {

// The line ends in [at, stop), `afterCr` telling whether the byte before
// `at` was a CR (whose LF, then, ends nothing).
std::uint64_t LineEndsIn(const char* at, const char* stop, bool afterCr) {
  std::uint64_t ends = 0;
  char before = afterCr ? '\r' : '\n';
#if defined(__SSE2__)
  // Each CR and each LF ends a line, but an LF right after a CR: count
  // both, less the pairs, the pair across two steps too.
  constexpr std::ptrdiff_t kStep = 16;
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; stop - at >= kStep; at += kStep) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto crs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
    const auto lfs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
    const std::uint32_t afterCrs = (crs << 1) | (before == '\r' ? 1U : 0U);
    ends += static_cast<std::uint64_t>(std::popcount(crs) + std::popcount(lfs & ~afterCrs));
    before = at[kStep - 1];
  }
#endif
  for (; at < stop; ++at) {
    if (EndsLine(*at, before)) ++ends;
    before = *at;
  }
  return ends;
}

}  // namespace

void LineCounter::Feed(std::string_view text) {
  // A mark at the very start is no part of the first line; bytes that only
  // began as one are, and so is the start of one where the stream ends.
  while (!started_ && !text.empty()) {
    if (text.front() != kUtf8ByteOrderMark[markSeen_]) {
      started_ = true;
      open_ = markSeen_ > 0;
      break;
    }
    text.remove_prefix(1);
    started_ = ++markSeen_ == kUtf8ByteOrderMark.size();
    open_ = !started_;
  }
  if (text.empty()) return;
  ended_ += LineEndsIn(text.data(), text.data() + text.size(), afterCr_);
  const char last = text.back();
  afterCr_ = last == '\r';
  open_ = !IsLineEnd(last);
}

}  // namespace convert
