// The runs of digits the text filter looks at, found 64 bytes at a time,
// against a plain scan: every run long enough given once, whole, in order,
// over texts whose runs cross the chunks' edges and whose other bytes lie
// next to the digits in every encoding ('/', ':', and the same with the top
// bit set). Built twice: with SSE2, as on every x86-64 and in the page, and
// in the 64-bit word form of machines without it
// (HORVANDE_PORTABLE_BYTE_SCAN).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "DigitRuns.h"

namespace convert {
namespace {

using Run = std::pair<std::size_t, std::size_t>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<Run> PlainRuns(const std::string& text, unsigned fewest) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    std::size_t past = i;
    while (past < text.size() && IsDigit(text[past])) ++past;
    if (past - i >= fewest) runs.emplace_back(i, past);
    i = past;
  }
  return runs;
}

std::vector<Run> FoundRuns(const std::string& text, unsigned fewest) {
  std::vector<Run> runs;
  const char* begin = text.data();
  const char* end = begin + text.size();
  DigitRuns found(begin, end, fewest);
  for (;;) {
    const auto [first, past] = found.Next();
    if (first == end) break;
    // Each run given is digits up to the last. (Near the end, the rest of
    // a short run may come, and shorter ones too: the caller looks at the
    // byte before and holds back what the next block may lengthen.)
    EXPECT_LT(first, past);
    for (const char* at = first; at < past; ++at) EXPECT_TRUE(IsDigit(*at));
    EXPECT_TRUE(past == end || !IsDigit(*past));
    if (static_cast<unsigned>(past - first) >= fewest) {
      runs.emplace_back(first - begin, past - begin);
    }
  }
  return runs;
}

TEST(DigitRuns, GivesEveryLongEnoughRunAsAPlainScanFindsIt) {
  std::mt19937 random(64);
  const std::string kOthers = std::string("/:x \n") + "\xaf\xba\xb0\xb9\x89";
  std::uniform_int_distribution<int> pick(0, 99);
  for (int round = 0; round < 3000; ++round) {
    const auto size = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 400)(random));
    std::string text;
    while (text.size() < size) {
      if (pick(random) < 40) {
        // A run of every length, most around a value's.
        const int length = pick(random) < 80 ? 8 + pick(random) % 4 : 1 + pick(random) % 70;
        for (int i = 0; i < length; ++i) text += static_cast<char>('0' + pick(random) % 10);
      } else {
        text += kOthers[static_cast<std::size_t>(pick(random)) % kOthers.size()];
      }
    }
    for (const unsigned fewest : {1U, 9U, 10U, 20U, 64U}) {
      ASSERT_EQ(FoundRuns(text, fewest), PlainRuns(text, fewest))
          << "fewest " << fewest << ", text of " << text.size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace convert
