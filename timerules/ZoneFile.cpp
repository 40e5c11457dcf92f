#include "ZoneFile.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "ZoneFileLayout.h"

namespace timerules {
namespace {

using namespace zone_file;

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
