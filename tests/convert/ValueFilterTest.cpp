// The forward filter against a reference that converts one line at a time:
// every input line gives exactly one output line, in order, whatever the
// lines' lengths, their ends, the block size, the sizes reads return, and
// whether blocks are shared between threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "MemoryStreams.h"
#include "Output.h"
#include "ReferenceFilter.h"
#include "ValueFilter.h"
#include "ValueText.h"
#include "Zone.h"

namespace convert {
namespace {

using testing::MemorySink;
using testing::MemorySource;
using testing::ReferenceFilter;
using testing::ReferenceOutput;

struct Filtered {
  int error;
  std::string out;
  std::vector<std::uint64_t> refused;
};

Filtered Filter(const std::string& text, FilterSettings settings,
                std::vector<std::size_t> reads = {}) {
  MemorySource in(text, std::move(reads));
  MemorySink sink;
  Output out(sink, 100);  // small, so that it is written often
  Filtered result;
  result.error = FilterValues(
      in, out, settings,
      [&](std::uint64_t line, std::string_view, ValueFault) { result.refused.push_back(line); });
  out.Flush();
  result.out = sink.text;
  return result;
}

class ValueFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    _putenv_s("TZ", "JST-9");
#else
    setenv("TZ", "JST-9", 1);
#endif
    timerules::LoadZoneSettings();
  }

  // The text through the filter at many block sizes and read sizes, and
  // under --strict, against the reference.
  void ExpectAgreement(const std::string& text, const char* note) {
    SCOPED_TRACE(note);
    for (const bool strict : {false, true}) {
      const ReferenceOutput expected = ReferenceFilter(text, strict);
      for (const std::size_t block : {1, 2, 3, 7, 8, 13, 64, 1000, 1 << 20}) {
        for (const std::vector<std::size_t>& reads :
             {std::vector<std::size_t>{}, std::vector<std::size_t>{1, 9, 2, 64, 5}}) {
          const Filtered got = Filter(text, {block, strict}, reads);
          ASSERT_EQ(got.error, 0);
          ASSERT_EQ(got.out, expected.out)
              << "block " << block << ", strict " << strict << ", reads given " << !reads.empty();
          ASSERT_EQ(got.refused, expected.refused) << "block " << block;
        }
      }
    }
  }
};

TEST_F(ValueFilterTest, EveryLineOnceInOrderWhateverTheStructure) {
  const std::string k200(200, ' ');
  const struct {
    std::string text;
    const char* note;
  } kCases[] = {
      {"", "no input"},
      {"1000000000\n", "one line"},
      {"1000000000", "one line without an end"},
      {"1\n2\n3\n" + k200 + "42\n", "a very long line at the end"},
      {k200 + "42\n1\n2\n3\n", "a very long line at the start"},
      {"1\n2\n" + k200 + "42" + k200 + "\n3\n4\n", "a very long line in the middle"},
      {"1\n" + k200 + "\n", "a long line of blanks only"},
      {std::string(5000, '7') + "\n8\n", "a long number, capped"},
      {"1234567\n1234567\n1234567\n1234567\n", "every line end at an eighth byte"},
      {"123456\n\n1234567\r\n123456\r\r", "ends just before, at and after the edges"},
      {"5\r\n6\r\n7\r\n", "CRLF"},
      {"5\r6\r7\r", "lone CRs, as classic Mac files end lines"},
      {"5\r\r\n\r\n\n\r", "empty lines with every end"},
      {"12ab", "a last line whose number ends before the line does"},
      {"5\r", "a last line ended by a CR alone"},
      {" 12 \n-0\n+7\t\n- 5\nabc\n9999999999\n2147483648\n-2147483648\n0012\n",
       "whole values and others, as --strict sees them"},
      {"\t\v\f 7\n\x1b[31m\n\xff\xfe\n", "controls and bytes that are not UTF-8"},
  };
  for (const auto& c : kCases) ExpectAgreement(c.text, c.note);
}

TEST_F(ValueFilterTest, RandomLineStructures) {
  std::mt19937 random(20261215);
  const std::string kPieces[] = {"0",          "7",           "-",           "+",         " ",
                                 "\t",         "x",           "\n",          "\r",        "\r\n",
                                 "2147483647", "-2147483648", "99999999999", "1000000000"};
  for (int round = 0; round < 40; ++round) {
    std::string text;
    const int pieces = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < pieces; ++i) {
      if (random() % 50 == 0) {
        text += std::string(std::uniform_int_distribution<int>(50, 300)(random), ' ');
      }
      text += kPieces[random() % std::size(kPieces)];
    }
    ExpectAgreement(text, "random");
  }
}

// The inputs that repeated lines when a block's last whole line covered one
// of the places where it was cut for the threads.
TEST_F(ValueFilterTest, LongLastLinesOfABlockAreConvertedOnce) {
  std::string numbers;
  for (int i = 1; i <= 60000; ++i) numbers += (i > 1 ? " " : "") + std::to_string(i);
  std::string first;
  for (int i = 1; i <= 20000; ++i) first += std::to_string(i) + "\n";
  std::string second;
  for (int i = 1; i <= 30000; ++i) second += std::to_string(i) + "\n";
  const struct {
    std::string text;
    std::size_t lines;
  } kCases[] = {
      {first + numbers + "\n", 20001},
      {second + std::string(500000, ' ') + "\n", 30001},
  };
  for (const auto& c : kCases) {
    const ReferenceOutput expected = ReferenceFilter(c.text, false);
    const Filtered got = Filter(c.text, FilterSettings{});
    EXPECT_EQ(static_cast<std::size_t>(std::count(got.out.begin(), got.out.end(), '\n')), c.lines);
    EXPECT_EQ(got.out, expected.out);
  }
}

// A live stream: whatever a read brought is written before the next read
// is asked for, as that read may wait for a long time.
TEST_F(ValueFilterTest, EachReadsLinesAreWrittenBeforeTheNextRead) {
  class Watching final : public Source {
   public:
    Watching(MemorySource& in, MemorySink& out) : in_(in), out_(out) {}
    ReadResult Read(char* into, std::size_t room) override {
      linesOut.push_back(std::count(out_.text.begin(), out_.text.end(), '\n'));
      return in_.Read(into, room);
    }
    std::vector<long> linesOut;

   private:
    MemorySource& in_;
    MemorySink& out_;
  };
  MemorySource pipe("1\n2\n3\r\n4", {2, 3, 4, 1});  // "1\n" "2\n3" "\r\n4" ""
  MemorySink sink;
  Watching in(pipe, sink);
  Output out(sink);
  FilterValues(in, out, {.block = 64}, {});
  EXPECT_EQ(in.linesOut, (std::vector<long>{0, 1, 2, 3}));
  out.Flush();
  EXPECT_EQ(std::count(sink.text.begin(), sink.text.end(), '\n'), 4);
}

TEST_F(ValueFilterTest, AFailedWriteStopsTheReading) {
  std::string lines;
  for (int i = 0; i < 100000; ++i) lines += "1000000000\n";
  MemorySource in(lines);
  MemorySink full(100, ENOSPC);
  Output out(full, 4096);
  EXPECT_EQ(FilterValues(in, out, {.block = 4096}, {}), 0);
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(out.Error(), ENOSPC);
  EXPECT_GT(in.BytesLeft(), lines.size() / 2);
}

TEST_F(ValueFilterTest, AFailedReadIsReturned) {
  MemorySource in("1\n2\n3", {4});
  in.FailAfter(1, EISDIR);
  MemorySink sink;
  Output out(sink);
  EXPECT_EQ(FilterValues(in, out, {}, {}), EISDIR);
  out.Flush();
  // The line the failure cut short is not guessed at.
  EXPECT_EQ(std::count(sink.text.begin(), sink.text.end(), '\n'), 2);
}

}  // namespace
}  // namespace convert
