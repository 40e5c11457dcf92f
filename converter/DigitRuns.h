// The runs of at least so many ASCII digits in a stretch of text, found 64
// bytes at a time: a log is mostly other bytes and short numbers (a year,
// a port, a process id), and a look at each byte, or at each short number,
// would be most of the filter's time. Sixteen bytes are tested at once
// (ByteScan.h).
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "ByteScan.h"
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
    for (int i = 0; i < 4; ++i) {
      const ByteBlock block(at + ByteBlock::kSize * i);
      mask |= std::uint64_t{block.Digits()} << (ByteBlock::kSize * i);
    }
    return mask;
  }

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
