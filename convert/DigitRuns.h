// The runs of at least so many ASCII digits in a stretch of text, found 64
// bytes at a time: a log is mostly other bytes and short numbers (a year,
// a port, a process id), and a look at each byte, or at each short number,
// would be most of the filter's time. With SSE2 (every x86-64, and the page,
// whose build turns it into WebAssembly's SIMD), sixteen bytes are tested
// at once; elsewhere one at a time, which a test builds natively with
// HORVANDE_PORTABLE_DIGIT_RUNS.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__) && !defined(HORVANDE_PORTABLE_DIGIT_RUNS)
#define HORVANDE_SSE2_DIGIT_RUNS 1
#include <emmintrin.h>
#endif

#include "Digits.h"

namespace convert {

class DigitRuns {
 public:
  // Runs of at least `fewest` digits (1 to 64) in [at, end).
  DigitRuns(const char* at, const char* end, unsigned fewest)
      : at_(at), end_(end), fewest_(fewest) {}

  // The next run, [first, past), in order; first == end once there is
  // none. A run that began before `at` is given from `at`. Within the last
  // two chunks' bytes, every run is given, however short: the caller
  // holds back a number the next block may lengthen.
  std::pair<const char*, const char*> Next() {
    while (starts_ == 0) {
      if (end_ - at_ < 2 * kChunk) return NextOneByOne();
      // The chunk after this one was read for the last; it is this one
      // now, unless a long run moved on past it.
      digits_ = afterKnown_ && at_ == base_ + kChunk ? after_ : DigitMask(at_);
      afterKnown_ = true;
      base_ = at_;
      after_ = DigitMask(at_ + kChunk);
      starts_ = digits_ & ~(digits_ << 1) & LongEnough(digits_, after_);
      at_ += kChunk;
    }
    const int start = std::countr_zero(starts_);
    starts_ &= starts_ - 1;
    const char* first = base_ + start;
    const char* past = nullptr;
    if (const std::uint64_t rest = ~digits_ >> start; rest != 0) {
      past = first + std::countr_zero(rest);
    } else if (~after_ != 0) {
      past = base_ + kChunk + std::countr_zero(~after_);
    } else {
      past = PastDigits(base_ + 2 * kChunk, end_);
    }
    // A run into the next chunk has been given: go on after it.
    if (past > at_) {
      at_ = past;
      starts_ = 0;
    }
    return {first, past};
  }

 private:
  static constexpr std::ptrdiff_t kChunk = 64;

  std::pair<const char*, const char*> NextOneByOne() {
    const char* first = at_;
    while (first < end_ && !timerules::IsAsciiDigit(*first)) ++first;
    at_ = PastDigits(first, end_);
    return {first, at_};
  }

  // Bit i set where bytes i to i + fewest - 1 are all digits, of `digits`
  // and the next chunk's `after`.
  std::uint64_t LongEnough(std::uint64_t digits, std::uint64_t after) const {
    std::uint64_t low = digits;
    std::uint64_t high = after;
    for (unsigned have = 1; have < fewest_;) {
      const unsigned step = std::min(have, fewest_ - have);
      low &= (low >> step) | (high << (64 - step));
      high &= high >> step;
      have += step;
    }
    return low;
  }

  static const char* PastDigits(const char* at, const char* end) {
    while (at < end && timerules::IsAsciiDigit(*at)) ++at;
    return at;
  }

  // Bit i set where byte i of the 64 at `at` is a digit.
  static std::uint64_t DigitMask(const char* at) {
    std::uint64_t mask = 0;
#if defined(HORVANDE_SSE2_DIGIT_RUNS)
    // Each byte less '0' is below 10 for a digit alone; with the sign bit
    // flipped, a signed comparison tests that.
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i ten = _mm_set1_epi8(static_cast<char>(0x80 + 10));
    for (int i = 0; i < 4; ++i) {
      const __m128i bytes =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + std::ptrdiff_t{16} * i));
      const __m128i shifted = _mm_xor_si128(_mm_sub_epi8(bytes, zero), flip);
      const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(shifted, ten)));
      mask |= std::uint64_t{bits} << (16 * i);
    }
#else
    for (int i = 0; i < 8; ++i)
      mask |= std::uint64_t{EightDigitFlags(at + std::ptrdiff_t{8} * i)} << (8 * i);
#endif
    return mask;
  }

#if !defined(HORVANDE_SSE2_DIGIT_RUNS)
  // Bit i set where byte i of the eight at `at` is a digit.
  static unsigned EightDigitFlags(const char* at) {
    unsigned flags = 0;
    for (int i = 0; i < 8; ++i) flags |= (timerules::IsAsciiDigit(at[i]) ? 1U : 0U) << i;
    return flags;
  }
#endif

  const char* at_;
  const char* end_;
  unsigned fewest_;
  const char* base_ = nullptr;
  bool afterKnown_ = false;
  std::uint64_t digits_ = 0;  // of the chunk at base_
  std::uint64_t after_ = 0;   // of the one after it
  std::uint64_t starts_ = 0;  // of the long runs in the chunk at base_, those not yet given
};

}  // namespace convert
