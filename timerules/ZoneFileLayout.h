// The layout of a zone file (TZif, RFC 8536), for the check that one is
// whole (ZoneFile.cpp) and the reading of its rules (ZoneRules.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace timerules::zone_file {

inline constexpr std::string_view kMagic = "TZif";
inline constexpr std::size_t kHeaderSize = 44;
inline constexpr std::size_t kCountsAt = 20;     // after the magic, the version and 15 unused bytes
inline constexpr std::size_t kTypeInfoSize = 6;  // a 32-bit UT offset, isdst, a name index
inline constexpr std::size_t kVersionAt = 4;
inline constexpr std::size_t kCountSize = 4;       // each count, and a 32-bit UT offset
inline constexpr std::size_t kCountsInHeader = 6;  // isut, isstd, leap, time, type, char
inline constexpr std::size_t kIsDstAt = 4;         // in a type's entry, after its offset
inline constexpr std::size_t kNameIndexAt = 5;
inline constexpr std::size_t kTimeSizeVersion1 = 4;  // transition times and leap times, in bytes
inline constexpr std::size_t kTimeSizeLater = 8;
inline constexpr std::size_t kLeapCorrectionSize = 4;  // after each leap second's time

// Counts above this are no zone (the largest real file has a few hundred
// transitions); it also keeps every size below within 64 bits.
inline constexpr std::uint32_t kLargestCount = 1 << 20;

// The `size` bytes at `at` as a number, most significant first.
inline std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint64_t n = 0;
  for (std::size_t i = 0; i < size; ++i) n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
  return n;
}

inline std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(BigEndian(bytes, at, kCountSize));
}

struct Counts {
  std::uint32_t isUt, isStd, leaps, times, types, chars;
};

// The header at `at`, if the bytes hold one.
inline std::optional<Counts> ReadHeader(std::string_view bytes, std::size_t at) {
  if (bytes.size() < at || bytes.size() - at < kHeaderSize) return std::nullopt;
  if (bytes.substr(at, kMagic.size()) != kMagic) return std::nullopt;
  std::uint32_t n[kCountsInHeader];
  for (std::size_t i = 0; i < kCountsInHeader; ++i) {
    n[i] = BigEndian32(bytes, at + kCountsAt + kCountSize * i);
    if (n[i] > kLargestCount) return std::nullopt;
  }
  return Counts{n[0], n[1], n[2], n[3], n[4], n[5]};
}

// The size of the data block after a header; `timeSize` is
// kTimeSizeVersion1 in version 1 and kTimeSizeLater after.
inline std::size_t BlockSize(const Counts& c, std::size_t timeSize) {
  return std::size_t{c.times} * (timeSize + 1) + std::size_t{c.types} * kTypeInfoSize + c.chars +
         std::size_t{c.leaps} * (timeSize + kLeapCorrectionSize) + c.isStd + c.isUt;
}

}  // namespace timerules::zone_file
