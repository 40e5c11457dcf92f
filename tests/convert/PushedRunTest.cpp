// A run that is handed its input in pieces, as the page's worker hands it
// each batch of a file: the same bytes, messages, exit code and tally as
// the command line's read loop gives for the same input, however the
// pieces cut it.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "ConvertTool.h"
#include "FakePlatform.h"
#include "MemoryStreams.h"
#include "ValueTally.h"
#include "Zone.h"

namespace convert {
namespace {

using testing::MemorySink;
using testing::MemorySource;

// What a run leaves behind, in a form two runs can be compared by. Both helpers below fill it by
// position, so the order of the fields here must match their return lists.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
  std::uint64_t lines = 0;
  std::uint64_t converted = 0;
  std::uint64_t left = 0;
  std::optional<std::string> refused;
};

Outcome OutcomeOf(int status, const MemorySink& out, const MemorySink& err,
                  const ValueTally& tally) {
  return {status,
          out.text,
          err.text,
          tally.LinesCount(),
          tally.ConvertedCount(),
          tally.LeftCount(),
          tally.Refused()};
}

// `reads`: what each read gives at most, as MemorySource takes it.
Outcome ReadLoop(const std::vector<std::string_view>& arguments, const std::string& input,
                 std::vector<std::size_t> reads = {}) {
  MemorySource in(input, std::move(reads));
  MemorySink out;
  MemorySink err;
  ValueTally tally;
  return OutcomeOf(Run(arguments, in, "the text", out, err, tally), out, err, tally);
}

Outcome Pushed(const std::vector<std::string_view>& arguments, std::string_view input,
               std::size_t piece, int readError = 0) {
  MemorySink out;
  MemorySink err;
  ValueTally tally;
  PushedRun run(arguments, "the text", out, err, tally);
  for (std::size_t at = 0; at < input.size() && run.Wants(); at += piece) {
    run.Feed(input.substr(at, piece));
  }
  return OutcomeOf(run.Finish(readError), out, err, tally);
}

void ExpectSame(const Outcome& got, const Outcome& expected) {
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, expected.err);
  EXPECT_EQ(got.status, expected.status);
  EXPECT_EQ(got.lines, expected.lines);
  EXPECT_EQ(got.converted, expected.converted);
  EXPECT_EQ(got.left, expected.left);
  EXPECT_EQ(got.refused, expected.refused);
}

// `text`, ASCII, as Notepad saves it: UTF-16, little-endian, after its mark.
std::string Utf16WithMark(std::string_view text) {
  std::string out = "\xff\xfe";
  for (const char c : text) {
    out += c;
    // The high byte of each unit is zero, which holds for ASCII only: "t=" becomes 74 00 3D 00.
    out += '\0';
  }
  return out;
}

TEST(PushedRun, GivesWhatTheReadLoopGives) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string input;
  } kCases[] = {
      {{"--tz", "JST-9"}, "1000000000\n-1\nabc\n2147483648"},
      {{"--tz", "JST-9", "--strict"},
       "\xef\xbb\xbf"
       "1000000000\r\nx\r\n\r\n"},
      {{"--tz", "EST5EDT", "-t", "--strict"}, "t=1000000000 id=12345678901\rx 2000000000\n"},
      {{"--tz", "UTC0", "-t"}, "\n1000\n1\n\n1000000000\n\r\n2000000000"},
      {{"--tz", "UTC0", "--to-value"}, "2001-09-09 01:46:40\nnot a date\n2001-02-30 00:00:00"},
      {{"--tz", "UTC0", "-k2", "-d,", "--strict"}, "a,1000000000\nb,x\n,\n"},
      {{"--tz", "UTC0", "-t", "--annotate"}, Utf16WithMark("t=1000000000\r\n")},
      {{"--tz", "UTC0"}, std::string("1\0\n\0", 4)},  // UTF-16 without its mark: refused
      {{"--tz", "UTC0", "-t"}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.input));
    const Outcome expected = ReadLoop(c.arguments, c.input);
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{3}, std::size_t{7}, c.input.size() + 1}) {
      SCOPED_TRACE(piece);
      ExpectSame(Pushed(c.arguments, c.input, piece), expected);
    }
    // Short reads too, which the loop reads into what the picker holds
    // back of the read before, and the lines are counted from.
    SCOPED_TRACE("reads of 5");
    ExpectSame(ReadLoop(c.arguments, c.input, {5}), expected);
  }
}

TEST(PushedRun, RefusedOptionsEndItBeforeAnyInput) {
  MemorySink out;
  MemorySink err;
  ValueTally tally;
  PushedRun run(std::vector<std::string_view>{"-k", "0"}, "the text", out, err, tally);
  EXPECT_FALSE(run.Wants());
  // Fed although nothing is wanted: the valid value must leave no trace in the output.
  run.Feed("1000000000\n");
  EXPECT_EQ(run.Finish(), kUsageError);
  EXPECT_EQ(out.text, "");
  EXPECT_NE(err.text.find("counted from 1"), std::string::npos) << err.text;
}

TEST(PushedRun, AFailedReadIsNamedAndWhatCameBeforeItStays) {
  // All three bytes go in as one piece, then the read fails. "1" has its line end and is answered;
  // "2" has none, so it may be only the start of a longer value.
  const Outcome pushed = Pushed({"--tz", "UTC0"}, "1\n2", 64, EIO);
  EXPECT_EQ(pushed.status, kSomeInputFailed);
  EXPECT_EQ(pushed.out, "1\tThu Jan 01 00:00:01 1970\n") << "the line the failure cut is dropped";
  EXPECT_EQ(pushed.err, "horvande-convert: the text: Input/output error\n");
  EXPECT_EQ(pushed.refused, "the text: Input/output error");
}

// The page hands its window's zone to the run as a value: that zone, not
// TZ or the process's own, is every date's, in the dates written, the
// dates read back and the summary's timeline; --tz still goes before it.
// Two runs in two zones side by side keep apart, and the process's zone is
// neither read nor set.
TEST(PushedRun, TheZoneHandedOverIsTheRunsOwn) {
  timerules::FakePlatform platform;
  platform.tz = "EST5EDT";
  const timerules::PlatformInUse inUse(platform);
  timerules::UseZoneSettings({});
  const struct {
    std::vector<std::string_view> arguments;
    std::string input;
    std::string out;
  } kCases[] = {
      {{"-t", "--iso"}, "t=1000000000\n", "t=2001-09-09T10:46:40+09:00\n"},
      {{}, "1000000000\n", "1000000000\tSun Sep 09 10:46:40 2001\n"},
      {{"--to-value"}, "2001-09-09 10:46:40\n", "1000000000\n"},
      {{"-t", "--to-value"}, "at 2001-09-09 10:46:40\n", "at 1000000000\n"},
      {{"--tz", "UTC0", "-t"}, "t=1000000000\n", "t=Sun Sep 09 01:46:40 2001\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.input);
    MemorySink out;
    MemorySink err;
    ValueTally tally;
    PushedRun tokyo(c.arguments, "the text", out, err, tally, timerules::ZoneSettings{-32400});
    MemorySink otherOut;
    MemorySink otherErr;
    ValueTally otherTally;
    PushedRun newYork(c.arguments, "the text", otherOut, otherErr, otherTally,
                      timerules::ZoneSettings{18000, true});
    tokyo.Feed(c.input);
    newYork.Feed(c.input);
    EXPECT_EQ(tokyo.Finish(), kSuccess) << err.text;
    EXPECT_EQ(newYork.Finish(), kSuccess) << otherErr.text;
    EXPECT_EQ(out.text, c.out);
    if (c.arguments.empty() || c.arguments.front() != "--tz") {
      EXPECT_NE(otherOut.text, c.out) << "New York's run took Tokyo's zone";
    }
  }
  MemorySink out;
  MemorySink err;
  ValueTally tally;
  PushedRun run({}, "the text", out, err, tally, timerules::ZoneSettings{-32400});
  run.Feed("1000000000\n");
  run.Finish();
  const Timeline timeline = tally.MakeTimeline(run.Zone());
  ASSERT_EQ(timeline.bins.size(), 1U);
  EXPECT_EQ(timeline.bins.front().label, "2001-09-09 10:00");
  EXPECT_EQ(timerules::CurrentZoneSettings(), timerules::ZoneSettings{});
}

}  // namespace
}  // namespace convert
