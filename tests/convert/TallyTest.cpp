// What a run tells a tally (the page's summary and timeline): the values
// converted, the earliest and the latest, the ones left with --strict's
// messages, and the timeline's periods, in the zone in use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertTool.h"
#include "MemoryStreams.h"
#include "Platform.h"
#include "ValueTally.h"
#include "Zone.h"

namespace {

constexpr timerules::ZoneSettings kUtc{};
constexpr timerules::ZoneSettings kJst{.offset = -32400};

struct Tallied {
  std::string out;
  convert::ValueTally tally;
};

void RunTallied(std::vector<std::string_view> arguments, const std::string& input, Tallied& into) {
  timerules::ActivePlatform().SetTzVariable("UTC0");
  convert::testing::MemorySource in(input, {7});  // lines across reads
  convert::testing::MemorySink out;
  convert::testing::MemorySink err;
  convert::Run(arguments, in, out, err, into.tally);
  into.out = out.text;
}

struct Case {
  const char* name;
  std::vector<std::string_view> arguments;
  std::string input;
  std::uint64_t converted;
  std::uint64_t left;
  std::int32_t earliest;
  std::int32_t latest;
};

TEST(Tally, CountsWhatEachWayOfPickingConverts) {
  const Case cases[] = {
      // -1 has no local time in UTC0: its line shows "(null)", which is no
      // date to count, nor to show as the earliest.
      {"whole lines", {}, "1000000000\n-1\nabc\n", 2, 1, 0, 1000000000},
      {"dates",
       {"--to-value"},
       "2001-09-09 01:46:40\nnot a date\n1970-01-01 00:00:00\n",
       2,
       1,
       0,
       1000000000},
      {"in text",
       {"--in-text", "--strict"},
       "a 1000000000 b 2147483648 c\nx 1234567890\n",
       2,
       1,
       1000000000,
       1234567890},
      {"fields", {"--fields=2", "-d,", "--strict"}, "a,5,b\nc,x,d\ne,7,f\n", 2, 1, 5, 7},
      {"no local time in text",
       {"--in-text", "--strict"},
       "hash=-1147962314 t=1000000000 -1234567890\n",
       1,
       2,
       1000000000,
       1000000000},
      {"no local time in fields", {"-k2", "--strict"}, "a -5\nb 5\n", 1, 1, 5, 5},
      {"annotated", {"--in-text", "--annotate"}, "t=1000000000\r\n", 1, 0, 1000000000, 1000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tallied run;
    RunTallied(c.arguments, c.input, run);
    EXPECT_EQ(run.tally.ConvertedCount(), c.converted);
    EXPECT_EQ(run.tally.LeftCount(), c.left);
    ASSERT_TRUE(run.tally.Earliest() && run.tally.Latest());
    EXPECT_EQ(run.tally.Earliest()->value, c.earliest);
    EXPECT_EQ(run.tally.Latest()->value, c.latest);
  }
}

// The earliest and the latest keep the fraction they were written with,
// for the summary to show.
TEST(Tally, TheEndsKeepTheirFractions) {
  Tallied run;
  RunTallied({"--in-text"}, "1000000000.25 1000000000.5 999999999.999 1000000000.75 1000000000\n",
             run);
  ASSERT_TRUE(run.tally.Earliest() && run.tally.Latest());
  EXPECT_EQ(*run.tally.Earliest(), (valuetext::Moment{999999999, {999000000, 3}}));
  EXPECT_EQ(*run.tally.Latest(), (valuetext::Moment{1000000000, {750000000, 2}}));
}

TEST(Tally, KeepsTheFirstMessagesOfWhatWasLeft) {
  std::string input;
  for (int i = 1; i <= 8; ++i) input += "x 9999999999\n";
  Tallied run;
  RunTallied({"--in-text", "--strict"}, input, run);
  EXPECT_EQ(run.tally.LeftCount(), 8U);
  ASSERT_EQ(run.tally.FirstLeft().size(), convert::ValueTally::kLeftKept);
  EXPECT_EQ(run.tally.FirstLeft()[0],
            "standard input, line 1: '9999999999': outside the 32-bit range");
  EXPECT_EQ(run.tally.FirstLeft()[4],
            "standard input, line 5: '9999999999': outside the 32-bit range");
  EXPECT_EQ(run.out, input);  // left as they were
}

std::vector<std::string> Labels(const convert::Timeline& timeline) {
  std::vector<std::string> labels;
  for (const auto& bin : timeline.bins)
    labels.push_back(bin.label + "=" + std::to_string(bin.count));
  return labels;
}

TEST(Tally, TimelineTakesTheUnitThatFitsTheSpan) {
  struct Span {
    const char* name;
    std::vector<std::int32_t> values;
    convert::TimelineUnit unit;
    std::vector<std::string> labels;
    std::size_t busiest;
  };
  const Span spans[] = {
      {"hours, an empty one between",
       {1000000000, 1000000060, 1000000000 + 2 * 3600},
       convert::TimelineUnit::kHour,
       {"2001-09-09 01:00=2", "2001-09-09 02:00=0", "2001-09-09 03:00=1"},
       0},
      {"an hour's last second, and the next hour's first",
       {3599, 3600},
       convert::TimelineUnit::kHour,
       {"1970-01-01 00:00=1", "1970-01-01 01:00=1"},
       0},
      {"72 hours exactly: still hours", {0, 72 * 3600}, convert::TimelineUnit::kHour, {}, 0},
      {"days",
       {0, 86400 * 3, 86400 * 3 + 5},
       convert::TimelineUnit::kDay,
       {"1970-01-01=1", "1970-01-02=0", "1970-01-03=0", "1970-01-04=2"},
       3},
      {"months",
       {0, 86400 * 59, 86400 * 200},
       convert::TimelineUnit::kMonth,
       {"1970-01=1", "1970-02=0", "1970-03=1", "1970-04=0", "1970-05=0", "1970-06=0", "1970-07=1"},
       0},
      {"ten years of months, the most",
       {0, 86400 * 3660 - 1},
       convert::TimelineUnit::kMonth,
       {},
       0},
      // Past them, a month's bin would be a pixel wide: years.
      {"two values 22 years apart",
       {1000000000, 1000000001, 1700000000},
       convert::TimelineUnit::kYear,
       {"2001=2", "2002=0", "2003=0", "2004=0", "2005=0", "2006=0", "2007=0", "2008=0",
        "2009=0", "2010=0", "2011=0", "2012=0", "2013=0", "2014=0", "2015=0", "2016=0",
        "2017=0", "2018=0", "2019=0", "2020=0", "2021=0", "2022=0", "2023=1"},
       0},
      // Handed to the tally, a value with no local time (before the zone's
      // 1970) has no period to be drawn in. (A run hands it on as left.)
      {"the whole range", {INT32_MIN, 0, INT32_MAX}, convert::TimelineUnit::kYear, {}, 0},
  };
  for (const Span& span : spans) {
    SCOPED_TRACE(span.name);
    convert::ValueTally tally;
    for (const std::int32_t value : span.values) tally.Converted(value);
    const convert::Timeline timeline = tally.MakeTimeline(kUtc);
    EXPECT_EQ(timeline.unit, span.unit);
    if (span.unit == convert::TimelineUnit::kHour && span.labels.empty()) {
      ASSERT_EQ(timeline.bins.size(), 73U);  // both ends' hours and the 71 between
      EXPECT_EQ(timeline.bins.front().label, "1970-01-01 00:00");
      EXPECT_EQ(timeline.bins.back().label, "1970-01-04 00:00");
      continue;
    }
    if (span.unit == convert::TimelineUnit::kMonth && span.labels.empty()) {
      // From January 1970 to January 1980, every month.
      ASSERT_EQ(timeline.bins.size(), 10U * 12 + 1);
      EXPECT_EQ(timeline.bins.front().label, "1970-01");
      EXPECT_EQ(timeline.bins.back().label, "1980-01");
      continue;
    }
    if (span.labels.empty()) {
      // From 1970 to 2038, every year.
      ASSERT_EQ(timeline.bins.size(), 69U);
      EXPECT_EQ(timeline.bins.front().label, "1970");
      EXPECT_EQ(timeline.bins.back().label, "2038");
      continue;
    }
    EXPECT_EQ(Labels(timeline), span.labels);
    EXPECT_EQ(timeline.busiest, span.busiest);
  }
}

// The zone is the run's, handed over: the process's own stays UTC.
TEST(Tally, TimelineFollowsTheZone) {
  convert::ValueTally tally;
  tally.Converted(1000000000);  // 10:46:40 in Tokyo, 21:46:40 the day before in New York
  EXPECT_EQ(Labels(tally.MakeTimeline(kJst)), std::vector<std::string>{"2001-09-09 10:00=1"});
  EXPECT_EQ(Labels(tally.MakeTimeline({.offset = 18000, .daylight = true})),
            std::vector<std::string>{"2001-09-08 21:00=1"});
  EXPECT_EQ(Labels(tally.MakeTimeline(kUtc)), std::vector<std::string>{"2001-09-09 01:00=1"});
}

TEST(Tally, ValuesSpreadWideStillCountEveryOne) {
  convert::ValueTally tally;
  // More quarter hours than it keeps apart: counted per day from then on.
  for (std::int32_t i = 0; i < 200000; ++i) tally.Converted(i * 900);
  const convert::Timeline timeline = tally.MakeTimeline(kUtc);
  std::uint64_t total = 0;
  for (const auto& bin : timeline.bins) total += bin.count;
  EXPECT_EQ(total, 200000U);
  EXPECT_EQ(timeline.unit, convert::TimelineUnit::kMonth);
  EXPECT_EQ(timeline.bins.front().label, "1970-01");
}

// Counted per day, a value at a day's first second is that day's, after
// one at the last second of the day before.
TEST(Tally, ValuesSpreadWideFallInTheirOwnDays) {
  convert::ValueTally tally;
  for (std::int32_t i = 0; i < 70000; ++i) tally.Converted(86400 * 200 + 900 * i);
  const std::int32_t february = 86400 * 31;
  tally.Converted(february - 1);
  tally.Converted(february);
  tally.Converted(february);
  const convert::Timeline timeline = tally.MakeTimeline(kUtc);
  ASSERT_GE(timeline.bins.size(), 2U);
  EXPECT_EQ(Labels(timeline)[0], "1970-01=1");
  EXPECT_EQ(Labels(timeline)[1], "1970-02=2");
}

// Counted per day, the range's very ends have their places too: in UTC
// the values before 1970 are counted but have no year to be drawn in.
TEST(Tally, ValuesSpreadOverTheWholeRangeCountAtBothEnds) {
  convert::ValueTally tally;
  const std::int64_t step = (std::int64_t{INT32_MAX} - INT32_MIN) / 99999;
  std::uint64_t fromEpoch = 0;
  for (std::int64_t i = 0; i < 100000; ++i) {
    const auto value = static_cast<std::int32_t>(std::int64_t{INT32_MIN} + i * step);
    tally.Converted(value);
    if (value >= 0) ++fromEpoch;
  }
  tally.Converted(INT32_MAX);
  const convert::Timeline timeline = tally.MakeTimeline(kUtc);
  EXPECT_EQ(tally.ConvertedCount(), 100001U);
  std::uint64_t total = 0;
  for (const auto& bin : timeline.bins) total += bin.count;
  EXPECT_EQ(total, fromEpoch + 1);
  ASSERT_FALSE(timeline.bins.empty());
  EXPECT_EQ(timeline.bins.front().label, "1970");
  EXPECT_EQ(timeline.bins.back().label, "2038");
}

// Counted per UTC day once spread wide, a value's period still starts no
// earlier than the earliest value: in Tokyo the first is 02:00 on the 1st
// of September, in the last UTC day of August.
TEST(Tally, TheFirstPeriodIsTheEarliestValuesOwn) {
  convert::ValueTally tally;
  for (std::int32_t i = 0; i < 70000; ++i) tally.Converted(999277200 + 900 * i);
  const convert::Timeline timeline = tally.MakeTimeline(kJst);
  EXPECT_EQ(timeline.unit, convert::TimelineUnit::kMonth);
  ASSERT_FALSE(timeline.bins.empty());
  EXPECT_EQ(timeline.bins.front().label, "2001-09");
}

}  // namespace
