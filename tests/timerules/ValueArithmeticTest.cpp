/*
 * Pins the 32-bit value arithmetic to fixed results, both for ordinary values and where an
 * operation meets either end of the range. Each table row pairs an operation with an input and its
 * result, and one loop runs them all, giving the row's note when a check fails.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ValueArithmetic.h"

namespace timerules {
namespace {

// INT32_MIN cut to a UTC day is -2147472000; taking off 32400 gives -2147504400, which wraps by
// 2^32 to 2147462896.
TEST(ValueArithmetic, WrapsAndTruncatesTowardZero) {
  const struct {
    // A plain function pointer: only lambdas without captures convert to it, so the amount added
    // is written inside each lambda.
    std::int32_t (*operation)(std::int32_t);
    std::int32_t value;
    std::int32_t expected;
    const char* note;
  } kCases[] = {
      {[](std::int32_t v) { return WrappingAdd(v, 86400); }, 1000000000, 1000086400, "plain add"},
      {[](std::int32_t v) { return WrappingAdd(v, 1); }, INT32_MAX, INT32_MIN, "wraps at the top"},
      {[](std::int32_t v) { return WrappingAdd(v, 86400); }, INT32_MAX, -2147397249,
       "day past the top"},
      {[](std::int32_t v) { return WrappingAdd(v, -1); }, INT32_MIN, INT32_MAX,
       "wraps at the bottom"},
      {[](std::int32_t v) { return WrappingAdd(v, -86400); }, INT32_MIN, 2147397248,
       "day below the bottom"},
      {CutToHour, 1000000000, 999997200, "cut to the hour"},
      {CutToHour, -5000, -3600, "negative values move up"},
      {CutToHour, INT32_MIN, -2147482800, "smallest value"},
      {CutToHour, INT32_MAX, 2147482800, "largest value"},
      {CutToDayInUtcPlus9, 1000000000, 999961200, "midnight in UTC+9"},
      {CutToDayInUtcPlus9, 999990000, 999874800, "08:00 in UTC+9 goes to the day before"},
      {CutToDayInUtcPlus9, 5000, -32400, "first day"},
      {CutToDayInUtcPlus9, 0, -32400, "zero"},
      {CutToDayInUtcPlus9, -90000, -118800, "negative values move up, then back nine hours"},
      {CutToDayInUtcPlus9, INT32_MIN, 2147462896, "the nine hours wrap at the bottom"},
      {CutToDayInUtcPlus9, INT32_MAX, 2147439600, "largest value"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(c.operation(c.value), c.expected);
  }
}

}  // namespace
}  // namespace timerules
