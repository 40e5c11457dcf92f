// Both filters against references that take one line at a time: every
// input line gives exactly one output line, in order, whatever the lines'
// lengths, their ends, a byte-order mark, the block size and the sizes
// reads return; and a line of a stream reads as the same text given as an
// argument.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Converted.h"
#include "Converter.h"
#include "MemoryStreams.h"
#include "Output.h"
#include "Platform.h"
#include "ReadLoop.h"
#include "ReferenceFilter.h"
#include "Settings.h"
#include "ValueText.h"
#include "WholeValue.h"
#include "Zone.h"

namespace convert {
namespace {

using testing::MemorySink;
using testing::MemorySource;
using testing::ReferenceFilter;
using testing::ReferenceOutput;

// What one run of the filter gave: the error it returned, the bytes it wrote and the numbers of
// the lines it refused. The last two are compared with the fields of the same names in a
// ReferenceOutput.
struct Filtered {
  int error;
  std::string out;
  std::vector<std::uint64_t> refused;
};

// Whole lines, through the converter as the program reads them, read
// `block` bytes at a time.
Filtered Filter(const std::string& text, std::size_t block, bool strict, bool toValue,
                std::vector<std::size_t> reads = {}) {
  Settings settings;
  settings.block = block;
  settings.strict = strict;
  settings.toValue = toValue;
  // Read anew at every call, so the zone must be loaded before Filter runs; the fixture's SetUp
  // does that.
  settings.zone = timerules::CurrentZoneSettings();  // the reference's
  const testing::Converted got = testing::Convert(text, settings, std::move(reads));
  // The places of the refused lines are reduced to line numbers, the form in which the reference
  // lists its own.
  return {got.error, got.out, testing::LinesOf(got.places)};
}

class ValueFilterTest : public ::testing::Test {
 protected:
  // Fixes the zone at nine hours east of UTC with no summer time, so expected texts don't hang on
  // the machine's own zone: 1000000000 is 10:46:40 on 2001-09-09 here, and 1970-01-01 09:00:00 is
  // 0. The variable must be set before the settings are loaded, since loading is what makes the
  // new zone current.
  void SetUp() override {
    timerules::ActivePlatform().SetTzVariable("JST-9");
    timerules::LoadZoneSettings();
  }

  // The text through the filter at many block sizes and read sizes, and
  // under --strict, against the reference.
  void ExpectAgreement(const std::string& text, const char* note) {
    // The assertions sit in a shared helper, so a failure's own line doesn't tell which text was
    // at fault; the note and the strictness are traced to name it.
    SCOPED_TRACE(note);
    for (const bool strict : {false, true}) {
      SCOPED_TRACE(strict ? "strict" : "not strict");
      // The reference depends on the text and the strictness but not on blocks or reads, so it is
      // worked out once and held against all 18 runs of the filter.
      ExpectAtEveryBlockAndRead(ReferenceFilter(text, strict), [&](auto block, const auto& reads) {
        return Filter(text, block, strict, false, reads);
      });
    }
  }

  // The same for --to-value.
  void ExpectDateAgreement(const std::string& text, const char* note) {
    SCOPED_TRACE(note);
    // Only the non-strict setting is run here, so a text costs 18 runs, against 36 in
    // ExpectAgreement.
    ExpectAtEveryBlockAndRead(testing::ReferenceDates(text), [&](auto block, const auto& reads) {
      return Filter(text, block, false, true, reads);
    });
  }

  // `filter` (block size, read sizes → what it gave) at every block size
  // and two patterns of reads, against `expected`.
  template <typename RunFilter>
  static void ExpectAtEveryBlockAndRead(const ReferenceOutput& expected, RunFilter filter) {
    // The small sizes cut inside a CRLF, inside the three bytes of a byte-order mark and inside
    // numbers; 1 << 20 is larger than any text these tests pass, so there a block never fills. A
    // longer text added later would lose that last case.
    for (const std::size_t block : {1, 2, 3, 7, 8, 13, 64, 1000, 1 << 20}) {
      // The second pattern returns sizes that don't divide evenly into the blocks, so data also
      // arrives cut at places the block size alone would not give.
      for (const std::vector<std::size_t>& reads :
           {std::vector<std::size_t>{}, std::vector<std::size_t>{1, 9, 2, 64, 5}}) {
        const Filtered got = filter(block, reads);
        // A failed ASSERT leaves only this helper, not the test that called it: the remaining
        // sizes are skipped for this text, but the caller's loop goes on to its next case.
        ASSERT_EQ(got.error, 0);
        ASSERT_EQ(got.out, expected.out) << "block " << block << ", reads given " << !reads.empty();
        ASSERT_EQ(got.refused, expected.refused) << "block " << block;
      }
    }
  }
};

TEST_F(ValueFilterTest, EveryLineOnceInOrderWhateverTheStructure) {
  // Longer than the blocks up to 64 bytes, so the run of blanks spans several of them, while the
  // two largest sizes hold it whole.
  const std::string k200(200, ' ');
  const struct {
    // Some literals below are split after \xbf or \xbb because a hex escape takes in every hex
    // digit that follows: "\xbf" and "7" written as one literal would be read as the single escape
    // \xbf7.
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
      {"\xef\xbb\xbf"
       "1000000000\r\n5\r\n",
       "a byte-order mark, as Windows editors save"},
      {"\xef\xbb\xbf", "a byte-order mark alone"},
      {"\xef\xbb\xbf\xef\xbb\xbf"
       "7\n",
       "a second mark is text"},
      {"\xef\xbb"
       "7\n\xef\n",
       "the start of a mark is text"},
      {"5\n\xef\xbb\xbf"
       "7\n",
       "a mark after the start is text"},
  };
  for (const auto& c : kCases) ExpectAgreement(c.text, c.note);
}

TEST_F(ValueFilterTest, DateLinesReadAsTheSameArgumentWould) {
  // This is 1000000000 in the fixture's zone, and 24 characters long. With 24 blanks after it, an
  // x is the line's 49th character, with 25 its 50th: the two sides of the limit that one case
  // below tests.
  const std::string kDate = "Sun Sep 09 10:46:40 2001";
  const struct {
    // Built as std::string so that a text can hold a NUL, which would end a plain literal on
    // conversion.
    std::string text;
    const char* note;
  } kCases[] = {
      {kDate + "\n2001-09-09T10:46:40\r\nnonsense\n", "both forms and a refused line"},
      {kDate + std::string(300, ' ') + "GARBAGE\n", "text far after the date"},
      {std::string(238, ' ') + kDate + "\n", "a date after many blanks"},
      {std::string(100000, '\t') + kDate + std::string(100000, ' ') + "\n1970-01-01 09:00:00",
       "a date between long runs of blanks"},
      {kDate + std::string(24, ' ') + "x\n" + kDate + std::string(25, ' ') + "x\n",
       "text just within and past what is kept"},
      {"Sun Sep 09 10:46:40\t2001\n", "a tab inside the date is no space"},
      {kDate + std::string(1, '\0') + "\n" + kDate + "\v\n", "controls after a date"},
      {"\xef\xbb\xbf" + kDate + "\r\n", "a byte-order mark before the first date"},
      {"\n\n", "empty lines"},
      {"Mon Jan 01 00:00:00 1900\nSun Feb 30 10:46:40 2001\n",
       "refused for the range, the calendar"},
  };
  for (const auto& c : kCases) ExpectDateAgreement(c.text, c.note);
}

TEST_F(ValueFilterTest, RandomLineStructures) {
  // A fixed seed makes a failure repeatable. The generator's sequence is set by the standard but
  // that of uniform_int_distribution is not, so another standard library may build other texts.
  std::mt19937 random(20261215);
  // Pieces are joined with nothing between them, so they also form what isn't listed: "\r" before
  // "\n" becomes one CRLF, and "2147483647" before "0" a number past 32 bits.
  const std::string kPieces[] = {"0",          "7",           "-",           "+",         " ",
                                 "\t",         "x",           "\n",          "\r",        "\r\n",
                                 "2147483647", "-2147483648", "99999999999", "1000000000"};
  for (int round = 0; round < 40; ++round) {
    std::string text;
    const int pieces = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < pieces; ++i) {
      // About one piece in 50 is preceded by a run of at least 50 blanks, enough to stretch a line
      // over several of the blocks of up to 13 bytes.
      if (random() % 50 == 0) {
        text += std::string(std::uniform_int_distribution<int>(50, 300)(random), ' ');
      }
      text += kPieces[random() % std::size(kPieces)];
    }
    ExpectAgreement(text, "random");
  }
}

TEST_F(ValueFilterTest, RandomDateLineStructures) {
  std::mt19937 random(20261216);
  // The mark is an ordinary piece here, so it turns up at the start of a text, where it is a
  // byte-order mark, and also later, where it is text.
  const std::string kPieces[] = {"Sun Sep 09 10:46:40 2001",
                                 "2001-09-09 10:46:40",
                                 "T",
                                 " ",
                                 "\t",
                                 "x",
                                 "\n",
                                 "\r",
                                 "\r\n",
                                 "\xef\xbb\xbf",
                                 "\v"};
  for (int round = 0; round < 40; ++round) {
    std::string text;
    const int pieces = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < pieces; ++i) {
      // Runs from 1 to 300 blanks fall on both sides of the length the filter keeps of a date
      // line.
      if (random() % 20 == 0) {
        text += std::string(std::uniform_int_distribution<int>(1, 300)(random), ' ');
      }
      text += kPieces[random() % std::size(kPieces)];
    }
    ExpectDateAgreement(text, "random");
  }
}

// Long lines that end a block, once repeated by the filter.
TEST_F(ValueFilterTest, LongLastLinesOfABlockAreConvertedOnce) {
  std::string numbers;
  // All 60000 numbers go on one line, parted by blanks, which makes a line of more than 300000
  // bytes after the 20000 short ones.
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
    const Filtered got = Filter(c.text, Settings::kBlock, false, false);
    // The expected count comes from the case and not from the reference, and a line given twice
    // shows up as a plain number before the long texts are compared.
    EXPECT_EQ(static_cast<std::size_t>(std::count(got.out.begin(), got.out.end(), '\n')), c.lines);
    EXPECT_EQ(got.out, expected.out);
  }
}

// A refused line's message shows the line from its start, wherever the
// read blocks cut it.
TEST_F(ValueFilterTest, ARefusedLineIsShownFromItsStartAcrossBlocks) {
  // The first text is 15 bytes, so these sizes run from a cut after every byte to the whole text
  // in one block. Block 3, for instance, cuts the refused line after its "a".
  for (std::size_t block = 1; block <= 16; ++block) {
    SCOPED_TRACE(block);
    Settings settings;
    settings.block = block;
    settings.strict = true;
    settings.zone = timerules::CurrentZoneSettings();
    // Exactly one text is expected, so this also shows that the lines around the refused one were
    // accepted.
    EXPECT_EQ(testing::Convert("1\nabcdefghij\n2\n", settings).texts,
              std::vector<std::string>{"abcdefghij"});
    // strict stays set from above; only the direction changes.
    settings.toValue = true;
    EXPECT_EQ(testing::Convert("1970-01-01 09:00:00\nabcdefghij\n", settings).texts,
              std::vector<std::string>{"abcdefghij"});
  }
}

// A live stream: whatever a read brought is written before the next read
// is asked for, as that read may wait for a long time.
TEST_F(ValueFilterTest, EachReadsLinesAreWrittenBeforeTheNextRead) {
  // Stands between the reading loop and the real source and notes, at the start of each read, how
  // many line ends have reached the sink. Both are held by reference and must outlive it.
  class Watching final : public Source {
   public:
    Watching(MemorySource& in, MemorySink& out) : in_(in), out_(out) {}
    ReadResult Read(char* into, std::size_t room) override {
      // Counted before the read is passed on; counted afterwards, it would no longer show what was
      // out while the read was still waiting.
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
  Settings settings;
  // Room for all eight bytes of the text, so only the reads divide it, never a full block.
  settings.block = 64;
  Converter converter(settings, out, {});
  ReadInto(in, converter, out);
  // Before the third read the "3" has arrived but not its end, so only two lines are out; its CRLF
  // comes with that read, which makes three before the fourth.
  EXPECT_EQ(in.linesOut, (std::vector<long>{0, 1, 2, 3}));
  out.Flush();
  // The last line has no end in the input, yet it is written with one once the input is over, so
  // the count reaches four.
  EXPECT_EQ(std::count(sink.text.begin(), sink.text.end(), '\n'), 4);
}

TEST_F(ValueFilterTest, AFailedWriteStopsTheReading) {
  std::string lines;
  for (int i = 0; i < 100000; ++i) lines += "1000000000\n";
  MemorySource in(lines);
  // The sink's limit of 100 bytes is far below what the 100000 lines convert to, so writing has to
  // fail early in the run.
  MemorySink full(100, ENOSPC);
  Output out(full, 4096);
  Settings settings;
  settings.block = 4096;
  Converter converter(settings, out, {});
  // The result speaks for reading alone, and no read failed; the write's error is kept by the
  // Output.
  EXPECT_EQ(ReadInto(in, converter, out), 0);
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(out.Error(), ENOSPC);
  // Output is buffered, so some blocks are read before the failure is noticed, and an exact count
  // would be brittle. Of 1100000 bytes more than half must be left, which allows about 134 blocks
  // of 4096.
  EXPECT_GT(in.BytesLeft(), lines.size() / 2);
}

// --strict's one grammar reads a text the same whole or in pieces of any
// size: a line across blocks is refused exactly where a field held whole
// would be, and its digits found in the same place.
TEST(NumberShape, ReadsTheSameWholeOrInPieces) {
  // Feeds the text in pieces and flattens all that the reader reports into one vector, so that a
  // single comparison covers it. piece must be at least 1, or the loop would never advance; substr
  // shortens the last piece by itself.
  const auto shape = [](std::string_view text, std::size_t piece) {
    NumberShape read;
    for (std::size_t at = 0; at < text.size(); at += piece) read.Feed(text.substr(at, piece));
    return std::vector<std::int64_t>{read.IsNumber(),
                                     read.HasPoint(),
                                     read.Negative(),
                                     read.Magnitude(),
                                     static_cast<std::int64_t>(read.WholeAt()),
                                     static_cast<std::int64_t>(read.WholeSize()),
                                     static_cast<std::int64_t>(read.FractionAt()),
                                     static_cast<std::int64_t>(read.FractionSize())};
  };
  const struct {
    std::string_view text;
    // Tells whether the text has a number's shape, not whether it is in range: 99999999999 counts
    // as one though it is past 32 bits.
    bool number;
  } kCases[] = {{"", false},     {" \t ", false},       {"7", true},    {" -12 ", true},
                {"+0005", true}, {"1.25", true},        {"1.", true},   {" 1.5\t", true},
                {".5", false},   {"-", false},          {"1 2", false}, {"1.2.3", false},
                {"12a", false},  {"99999999999", true}, {"- 1", false}, {"1 .", false}};
  for (const auto& c : kCases) {
    // Element 0 is IsNumber. The added 1 feeds the text in one go and keeps the piece above zero
    // for the empty text, for which nothing is fed at all.
    EXPECT_EQ(shape(c.text, c.text.size() + 1)[0], c.number) << c.text;
  }
  std::mt19937 random(56);
  const std::string_view kBytes = " \t+-.0123456789x";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // Lengths run from 0 to 11, drawn from bytes that mostly belong to the grammar, so that valid
    // shapes turn up as well as broken ones.
    for (std::size_t i = random() % 12; i > 0; --i) text += kBytes[random() % kBytes.size()];
    const auto whole = shape(text, text.size() + 1);
    // Each size from single bytes to the full length is tried; an empty text has no pieces and is
    // passed over.
    for (std::size_t piece = 1; piece <= text.size(); ++piece) {
      ASSERT_EQ(shape(text, piece), whole) << "'" << text << "' in pieces of " << piece;
    }
  }
}

TEST_F(ValueFilterTest, AFailedReadIsReturned) {
  MemorySource in("1\n2\n3", {4});
  // The first read brings "1\n2\n" and the next one fails, so the "3" never arrives. The two whole
  // lines must still come out along with the error.
  in.FailAfter(1, EISDIR);
  const testing::Converted got = testing::Convert(in, Settings());
  EXPECT_EQ(got.error, EISDIR);
  // The line the failure cut short is not guessed at.
  EXPECT_EQ(std::count(got.out.begin(), got.out.end(), '\n'), 2);
}

}  // namespace
}  // namespace convert
