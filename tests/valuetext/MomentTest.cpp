#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <optional>
#include <string>

#include "Moment.h"
#include "MomentDate.h"
#include "Zone.h"

namespace valuetext {
namespace {

constexpr Unit kS = Unit::kSeconds;
constexpr Unit kMs = Unit::kMilliseconds;
constexpr Unit kUs = Unit::kMicroseconds;
constexpr Unit kNs = Unit::kNanoseconds;

std::string Written(const Moment& moment, Unit unit) {
  std::array<char, kLongestMoment> text{};
  return std::string(text.data(), WriteMomentTo(text.data(), moment, unit));
}

TEST(MomentOfDigits, WholeSecondBelowAndTheRestAfterIt) {
  const struct {
    const char* whole;
    const char* fraction;
    bool negative;
    Unit unit;
    std::optional<Moment> moment;
  } kCases[] = {
      {"1000000000", "123456", false, kS, Moment{1000000000, {123456000, 6}}},
      {"1000000000", "5", false, kS, Moment{1000000000, {500000000, 1}}},
      {"1000000000", "000000000", false, kS, Moment{1000000000, {0, 9}}},
      // Before 1970 the fraction counts back from the whole second above.
      {"1", "25", true, kS, Moment{-2, {750000000, 2}}},
      {"0", "25", true, kS, Moment{-1, {750000000, 2}}},
      {"1", "00", true, kS, Moment{-1, {0, 2}}},
      {"1", "000000001", true, kS, Moment{-2, {999999999, 9}}},
      // The range's ends.
      {"2147483647", "999999999", false, kS, Moment{INT32_MAX, {999999999, 9}}},
      {"2147483648", "0", false, kS, std::nullopt},
      {"2147483648", "", true, kS, Moment{INT32_MIN, {0, 0}}},
      {"2147483648", "000", true, kS, Moment{INT32_MIN, {0, 3}}},
      {"2147483648", "001", true, kS, std::nullopt},
      {"2147483647", "999999999", true, kS, Moment{INT32_MIN, {1, 9}}},
      {"00000000000000000000001", "5", false, kS, Moment{1, {500000000, 1}}},
      {"99999999999", "", false, kS, std::nullopt},
      // Each unit: its own digits are the fraction's first ones.
      {"1000000000123", "", false, kMs, Moment{1000000000, {123000000, 3}}},
      {"1000000000123", "456", false, kMs, Moment{1000000000, {123456000, 6}}},
      {"1", "", true, kMs, Moment{-1, {999000000, 3}}},
      {"1000000000123456", "", false, kUs, Moment{1000000000, {123456000, 6}}},
      {"1000000000123456789", "", false, kNs, Moment{1000000000, {123456789, 9}}},
      {"2147483647999999999", "", false, kNs, Moment{INT32_MAX, {999999999, 9}}},
      {"2147483648000000000", "", false, kNs, std::nullopt},
      {"2147483648000000000", "", true, kNs, Moment{INT32_MIN, {0, 9}}},
      {"2147483648000000001", "", true, kNs, std::nullopt},
      {"99999999999999999999", "", false, kNs, std::nullopt},
      {"2147483648000", "", true, kMs, Moment{INT32_MIN, {0, 3}}},
      {"2147483648000", "", false, kMs, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.negative ? "-" : "") + c.whole + "." + c.fraction);
    EXPECT_EQ(MomentOfDigits(c.whole, c.fraction, c.negative, c.unit), c.moment);
  }
}

// What the tool writes, read and written again in the same unit, is the
// same text; read in one unit, written in another, the point moves.
TEST(WriteMomentTo, WritesBackWhatWasRead) {
  const struct {
    const char* text;
    Unit unit;
  } kCases[] = {
      {"1000000000.123456", kS},
      {"-1.25", kS},
      {"-0.25", kS},
      {"-1.00", kS},
      {"0.000000001", kS},
      {"2147483647.999999999", kS},
      {"-2147483648", kS},
      {"-2147483647.5", kS},
      {"1000000000123", kMs},
      {"-1", kMs},
      {"1000000000123.456", kMs},
      {"-2147483648000", kMs},
      {"1000000000123456", kUs},
      {"1000000000123456.789", kUs},
      {"1000000000123456789", kNs},
      {"-2147483648000000000", kNs},
      {"-1", kNs},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::string_view text = c.text;
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const std::optional<Moment> moment =
        MomentOfDigits(text.substr(0, point), fraction, negative, c.unit);
    ASSERT_TRUE(moment);
    EXPECT_EQ(Written(*moment, c.unit), c.text);
  }
  const Moment quarter{-2, {750000000, 2}};
  EXPECT_EQ(Written(quarter, kMs), "-1250");
  EXPECT_EQ(Written(quarter, kNs), "-1250000000");
  const Moment micro{1000000000, {123456000, 6}};
  EXPECT_EQ(Written(micro, kMs), "1000000000123.456");
  EXPECT_EQ(Written(micro, kNs), "1000000000123456000");
  EXPECT_EQ(Written(Moment{1000000000, {}}, kUs), "1000000000000000");
}

// The date in the zone `tz` gives, handed over as a value: the process's
// own zone is never set here.
std::string DateLine(const Moment& moment, DateForm form, const char* tz) {
  std::array<char, kLineCapacity> line{};
  const std::optional<timerules::ZoneSettings> zone = timerules::ZoneFromTzText(tz);
  return zone ? std::string(line.data(), WriteMomentDateLine(moment, form, *zone, line))
              : "no zone";
}

TEST(MomentDateTest, EitherFormWithTheFractionAsWritten) {
  const struct {
    Moment moment;
    const char* tool;
    const char* iso;
  } kCases[] = {
      {{1000000000, {123456000, 6}},
       "Sun Sep 09 10:46:40.123456 2001\n",
       "2001-09-09T10:46:40.123456+09:00\n"},
      {{1000000000, {0, 3}}, "Sun Sep 09 10:46:40.000 2001\n", "2001-09-09T10:46:40.000+09:00\n"},
      {{1000000000, {}}, "Sun Sep 09 10:46:40 2001\n", "2001-09-09T10:46:40+09:00\n"},
      // -1.25: a quarter second before -1.
      {{-2, {750000000, 2}}, "Thu Jan 01 08:59:58.75 1970\n", "1970-01-01T08:59:58.75+09:00\n"},
      {{INT32_MAX, {999999999, 9}},
       "Tue Jan 19 12:14:07.999999999 2038\n",
       "2038-01-19T12:14:07.999999999+09:00\n"},
      {{-32400, {1, 9}},
       "Thu Jan 01 00:00:00.000000001 1970\n",
       "1970-01-01T00:00:00.000000001+09:00\n"},
      // No local time for the whole second: nothing, whatever the fraction.
      {{-32401, {999999999, 9}}, "", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DateLine(c.moment, DateForm::kTool, "JST-9"), c.tool);
    EXPECT_EQ(DateLine(c.moment, DateForm::kIso, "JST-9"), c.iso);
  }
}

// The offset is the one in force at that moment: across the skipped hour
// of April and the repeated one of October, the ISO date names each
// moment once.
TEST(MomentDateTest, IsoOffsetFollowsTheDaylightHour) {
  const struct {
    std::int32_t value;
    const char* iso;
  } kCases[] = {
      {1175410799, "2007-04-01T01:59:59-05:00\n"},
      {1175410800, "2007-04-01T03:00:00-04:00\n"},
      {1193551199, "2007-10-28T01:59:59-04:00\n"},
      {1193551200, "2007-10-28T02:00:00-04:00\n"},
      {1193554799, "2007-10-28T02:59:59-04:00\n"},
      {1193554800, "2007-10-28T02:00:00-05:00\n"},
      // Local time starts at the local 1970, as in the tool's own form.
      {18000, "1970-01-01T00:00:00-05:00\n"},
      {17999, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DateLine(Moment{c.value, {}}, DateForm::kIso, "EST5EDT"), c.iso) << c.value;
  }
  EXPECT_EQ(DateLine(Moment{0, {5, 9}}, DateForm::kIso, "UTC0"),
            "1970-01-01T00:00:00.000000005+00:00\n");
}

}  // namespace
}  // namespace valuetext
