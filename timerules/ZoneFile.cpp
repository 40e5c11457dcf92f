#include "ZoneFile.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace timerules {
namespace {

constexpr std::string_view kMagic = "TZif";
constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kCountsAt = 20;     // after the magic, the version and 15 unused bytes
constexpr std::size_t kTypeInfoSize = 6;  // a 32-bit UT offset, isdst, a name index
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kCountSize = 4;       // each count, and a 32-bit UT offset
constexpr std::size_t kCountsInHeader = 6;  // isut, isstd, leap, time, type, char
constexpr std::size_t kIsDstAt = 4;         // in a type's entry, after its offset
constexpr std::size_t kNameIndexAt = 5;
constexpr std::size_t kTimeSizeVersion1 = 4;  // transition times and leap times, in bytes
constexpr std::size_t kTimeSizeLater = 8;
constexpr std::size_t kLeapCorrectionSize = 4;  // after each leap second's time

// Counts above this are no zone (the largest real file has a few hundred
// transitions); it also keeps every size below within 64 bits.
constexpr std::uint32_t kLargestCount = 1 << 20;

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t n = 0;
  for (std::size_t i = 0; i < kCountSize; ++i) {
    n = n << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return n;
}

struct Counts {
  std::uint32_t isUt, isStd, leaps, times, types, chars;
};

// The header at `at`, if the bytes hold one.
std::optional<Counts> ReadHeader(std::string_view bytes, std::size_t at) {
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
std::size_t BlockSize(const Counts& c, std::size_t timeSize) {
  return std::size_t{c.times} * (timeSize + 1) + std::size_t{c.types} * kTypeInfoSize + c.chars +
         std::size_t{c.leaps} * (timeSize + kLeapCorrectionSize) + c.isStd + c.isUt;
}

// The block the C library takes its zone from: its counts agree with one
// another, and every index in it points into its tables.
bool IsUsableBlock(std::string_view block, const Counts& c, std::size_t timeSize) {
  if (c.types == 0 || c.chars == 0) return false;
  if ((c.isStd != 0 && c.isStd != c.types) || (c.isUt != 0 && c.isUt != c.types)) return false;
  const std::size_t indices = std::size_t{c.times} * timeSize;
  for (std::size_t i = 0; i < c.times; ++i) {
    if (static_cast<unsigned char>(block[indices + i]) >= c.types) return false;
  }
  const std::size_t types = indices + c.times;
  for (std::size_t i = 0; i < c.types; ++i) {
    const std::size_t at = types + i * kTypeInfoSize;
    const auto offset = static_cast<std::int32_t>(BigEndian32(block, at));
    const auto isDst = static_cast<unsigned char>(block[at + kIsDstAt]);
    const auto nameAt = static_cast<unsigned char>(block[at + kNameIndexAt]);
    if (offset == std::numeric_limits<std::int32_t>::min() || isDst > 1 || nameAt >= c.chars) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsCompleteZoneFile(std::string_view bytes) {
  const std::optional<Counts> first = ReadHeader(bytes, 0);
  if (!first) return false;
  const char version = bytes[kVersionAt];
  const std::size_t firstEnd = kHeaderSize + BlockSize(*first, kTimeSizeVersion1);
  if (bytes.size() < firstEnd) return false;
  if (version == '\0') {
    return bytes.size() == firstEnd &&
           IsUsableBlock(bytes.substr(kHeaderSize), *first, kTimeSizeVersion1);
  }
  if (version < '2') return false;

  // Version 2 on: a second header and block with 64-bit times, then a POSIX
  // TZ text between two line feeds.
  const std::optional<Counts> second = ReadHeader(bytes, firstEnd);
  if (!second || bytes[firstEnd + kVersionAt] != version) return false;
  const std::size_t blockAt = firstEnd + kHeaderSize;
  const std::size_t blockEnd = blockAt + BlockSize(*second, kTimeSizeLater);
  if (bytes.size() < blockEnd || !IsUsableBlock(bytes.substr(blockAt), *second, kTimeSizeLater)) {
    return false;
  }
  const std::string_view footer = bytes.substr(blockEnd);
  return footer.size() >= 2 && footer.front() == '\n' && footer.back() == '\n' &&
         footer.find('\n', 1) == footer.size() - 1;
}

}  // namespace timerules
