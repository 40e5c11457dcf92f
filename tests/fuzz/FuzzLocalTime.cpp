// ValueToLocalTime and LocalTimeText for any value and any zone settings:
// nothing before the zone's first moment, else 24 characters and a line
// feed with every field in range; the same text as the C library's wherever
// its calendar and the tool's agree: without daylight saving its UTC
// breakdown of value - offset, with it the zone's POSIX-rule equivalent.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "LibcReference.h"
#include "LocalTime.h"

namespace {

bool InRange(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// 2100-03-01: the first day on which the tool's leap years and Gregorian's part.
constexpr std::int64_t kCalendarsPart = 4107542400;

// The C library handles POSIX offsets up to a day; real zones stay within 15 h.
constexpr std::int32_t kWidestRuleOffset = 15 * 3600;

// The POSIX TZ text of a zone at `offset` under the tool's daylight rule,
// with April's switch on the given Sunday ("M4.1.0" first, "M4.5.0" last).
// Only for |offset| <= kWidestRuleOffset.
std::string PosixRules(std::int32_t offset, const char* aprilSwitch) {
  const std::int32_t size = offset < 0 ? -offset : offset;
  char text[96];
  std::snprintf(text, sizeof text, "STD%s%d:%02d:%02dDST,%s/2,M10.5.0/3", offset < 0 ? "-" : "",
                size / 3600, size / 60 % 60, size % 60, aprilSwitch);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  std::int32_t value = 0;
  std::int32_t offset = 0;
  std::memcpy(&value, data, sizeof value);
  std::memcpy(&offset, data + 4, sizeof offset);
  const timerules::ZoneSettings zone{offset, (data[8] & 1) != 0};

  const auto time = timerules::ValueToLocalTime(value, zone);
  if (value < offset) {
    if (time) std::abort();
    return 0;
  }
  if (!time) std::abort();
  const timerules::LocalTime& t = *time;
  if (!InRange(t.second, 0, 59) || !InRange(t.minute, 0, 59) || !InRange(t.hour, 0, 23) ||
      !InRange(t.dayOfMonth, 1, 31) || !InRange(t.month, 0, 11) || !InRange(t.year, 70, 206) ||
      !InRange(t.weekday, 0, 6) || !InRange(t.dayOfYear, 0, 365) || !InRange(t.daylight, 0, 1)) {
    std::abort();
  }
  const std::string text = timerules::LocalTimeText(t);
  if (text.size() != 25 || text.back() != '\n') std::abort();

  const std::int64_t standard = std::int64_t{value} - offset;
  if (standard >= kCalendarsPart) return 0;
  timerules::reference::ReferenceZone reference{zone, "", "", "fuzzed"};
  if (zone.daylight) {
    if (offset < -kWidestRuleOffset || offset > kWidestRuleOffset) return 0;
    reference.rulesFrom1987 = PosixRules(offset, "M4.1.0");
    reference.rulesBefore1987 = PosixRules(offset, "M4.5.0");
  }
  if (timerules::reference::ReferenceText(value, reference) != text) std::abort();
  return 0;
}
