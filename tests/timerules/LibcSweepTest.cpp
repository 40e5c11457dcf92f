// The time rules against the C library, over samples of the whole range and
// every second around every daylight switch.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "LibcReference.h"

namespace timerules::reference {
namespace {

// A prime stride, so the samples fall on every second of the minute and
// every hour of the day over the range.
constexpr std::int64_t kStride = 7919;
constexpr std::int32_t kAroundSwitch = 2 * 3600;
constexpr std::int32_t kAtEnds = 10000;

class LibcSweep : public testing::TestWithParam<ReferenceZone> {
 protected:
  void TearDown() override { unsetenv("TZ"); }

  // Stops at the first few mismatches: one is enough to find the fault.
  void ExpectSame(std::int64_t first, std::int64_t last, std::int64_t step = 1) {
    for (std::int64_t v = first; v <= last && mismatches_ < 5; v += step) {
      const auto value = static_cast<std::int32_t>(v);
      const auto expected = ReferenceText(value, GetParam());
      const auto got = ToolText(value, GetParam().zone);
      if (got != expected) {
        ++mismatches_;
        ADD_FAILURE() << "value " << value << ": tool " << got.value_or("(nothing)\n")
                      << "C library " << expected.value_or("(nothing)\n");
      }
    }
  }

  int mismatches_ = 0;
};

TEST_P(LibcSweep, SampledOverTheWholeRange) { ExpectSame(INT32_MIN, INT32_MAX, kStride); }

TEST_P(LibcSweep, EveryValueAtBothEndsAndAroundTheOffset) {
  ExpectSame(INT32_MIN, std::int64_t{INT32_MIN} + kAtEnds);
  ExpectSame(std::int64_t{INT32_MAX} - kAtEnds, INT32_MAX);
  const std::int64_t offset = GetParam().zone.offset;
  ExpectSame(offset - kAtEnds, offset + kAtEnds);
}

TEST_P(LibcSweep, EverySecondAroundEveryDaylightSwitch) {
  const std::vector<std::int32_t> switches = ReferenceSwitches(GetParam());
  if (!GetParam().zone.daylight) {
    EXPECT_TRUE(switches.empty());
    return;
  }
  // Two switches a year, 1970 to 2037, and the spring one of 2038 falls
  // after the end of the range.
  EXPECT_EQ(switches.size(), 2u * (2037 - 1970 + 1));
  for (const std::int32_t at : switches) {
    ExpectSame(std::int64_t{at} - kAroundSwitch, std::min<std::int64_t>(INT32_MAX, std::int64_t{at} + kAroundSwitch));
  }
}

INSTANTIATE_TEST_SUITE_P(Zones, LibcSweep, testing::ValuesIn(ReferenceZones()),
                         [](const testing::TestParamInfo<ReferenceZone>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.name)) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             if (c == '+') name += "plus";
                             if (c == '-') name += "minus";
                           }
                           return name;
                         });

}  // namespace
}  // namespace timerules::reference
