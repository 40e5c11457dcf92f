// A few bytes looked for together (a field's delimiter and the line ends),
// sixteen at a time with SSE2 (every x86-64, and the page, as WebAssembly's
// SIMD), one at a time elsewhere: the fields of a CSV are short, and most of
// its bytes are only passed over.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace convert {

class ByteSet {
 public:
  // At most four bytes; fewer repeat the first.
  explicit ByteSet(std::initializer_list<char> bytes) {
    for (const char byte : bytes) member_[static_cast<unsigned char>(byte)] = true;
#if defined(__SSE2__)
    std::size_t i = 0;
    for (const char byte : bytes) wanted_[i++] = _mm_set1_epi8(byte);
    for (; i < std::size(wanted_); ++i) wanted_[i] = wanted_[0];
#endif
  }

  bool Holds(char c) const { return member_[static_cast<unsigned char>(c)]; }

  // The first byte of the set in [at, end), or end.
  const char* FirstIn(const char* at, const char* end) const {
#if defined(__SSE2__)
    constexpr std::ptrdiff_t kBlock = 16;
    for (; end - at >= kBlock; at += kBlock) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      __m128i found = _mm_cmpeq_epi8(bytes, wanted_[0]);
      for (std::size_t i = 1; i < std::size(wanted_); ++i) {
        found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, wanted_[i]));
      }
      const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(found));
      if (mask != 0) return at + std::countr_zero(mask);
    }
#endif
    while (at < end && !Holds(*at)) ++at;
    return at;
  }

 private:
  std::array<bool, 256> member_{};
#if defined(__SSE2__)
  // A plain array: __m128i's attributes do not pass into a template.
  __m128i wanted_[4]{};
#endif
};

}  // namespace convert
