// Sixteen bytes tested at once against one at a time: every byte value at
// every place, beside every other, for the bytes the filters look for and
// for digits. Built twice, like DigitRunsTest: with SSE2, and in the 64-bit
// word form of machines without it, whose carries between bytes are where
// such tricks go wrong.
#include <gtest/gtest.h>

#include <random>

#include "ByteScan.h"

namespace convert {
namespace {

std::uint32_t EqualOneByOne(const char* at, char byte) {
  std::uint32_t bits = 0;
  for (int i = 0; i < ByteBlock::kSize; ++i) bits |= (at[i] == byte ? 1U : 0U) << i;
  return bits;
}

std::uint32_t DigitsOneByOne(const char* at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < ByteBlock::kSize; ++i) bits |= (at[i] >= '0' && at[i] <= '9' ? 1U : 0U) << i;
  return bits;
}

void ExpectSameBits(const char* at) {
  const ByteBlock block(at);
  EXPECT_EQ(block.Digits(), DigitsOneByOne(at));
  for (const char byte : {'\n', '\r', ',', '\t', '0', '\0', '\x7f', '\x80', '\xff'}) {
    EXPECT_EQ(block.Equal(byte), EqualOneByOne(at, byte)) << int(byte);
  }
}

TEST(ByteBlock, EveryByteAtEveryPlace) {
  char bytes[ByteBlock::kSize];
  for (const char neighbour : {'\0', '/', '0', ':', '\n', '\xb0', '\xff'}) {
    for (int place = 0; place < ByteBlock::kSize; ++place) {
      for (int value = 0; value < 256; ++value) {
        std::fill(std::begin(bytes), std::end(bytes), neighbour);
        bytes[place] = static_cast<char>(value);
        SCOPED_TRACE(::testing::Message() << int(neighbour) << " " << place << " " << value);
        ExpectSameBits(bytes);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

TEST(ByteBlock, RandomBlocks) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  char bytes[ByteBlock::kSize];
  for (int round = 0; round < 20000 && !::testing::Test::HasFailure(); ++round) {
    for (char& b : bytes) b = static_cast<char>(byte(random));
    ExpectSameBits(bytes);
  }
}

}  // namespace
}  // namespace convert
