// A few bytes looked for together (a field's delimiter and the line ends),
// sixteen at a time (ByteScan.h): the fields of a CSV are short, and most of
// its bytes are only passed over.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "ByteScan.h"

namespace convert {

class ByteSet {
 public:
  // At most four bytes; fewer repeat the first.
  explicit ByteSet(std::initializer_list<char> bytes) : wanted_(Wanted(bytes)) {
    for (const char byte : bytes) member_[static_cast<unsigned char>(byte)] = true;
  }

  bool Holds(char c) const { return member_[static_cast<unsigned char>(c)]; }

  // The first byte of the set in [at, end), or end.
  const char* FirstIn(const char* at, const char* end) const {
    for (; end - at >= ByteBlock::kSize; at += ByteBlock::kSize) {
      const std::uint32_t found = ByteBlock(at).AnyOf(wanted_);
      if (found != 0) return at + std::countr_zero(found);
    }
    while (at < end && !Holds(*at)) ++at;
    return at;
  }

 private:
  static std::array<char, 4> Wanted(std::initializer_list<char> bytes) {
    std::array<char, 4> wanted{};
    std::size_t i = 0;
    for (const char byte : bytes) wanted[i++] = byte;
    for (; i < wanted.size(); ++i) wanted[i] = wanted[0];
    return wanted;
  }

  std::array<bool, 256> member_{};
  ByteTargets<4> wanted_;
};

}  // namespace convert
