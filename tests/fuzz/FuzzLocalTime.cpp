// ValueToLocalTime and LocalTimeText for any value and any zone settings:
// nothing before the zone's first moment, else 24 characters and a line
// feed with every field in range; without daylight saving, the C library's
// UTC breakdown of value - offset wherever its calendar and the tool's agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "LocalTime.h"

namespace {

bool InRange(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }

// 2100-03-01: the first day on which the tool's leap years and Gregorian's part.
constexpr std::int64_t kCalendarsPart = 4107542400;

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
  if (!zone.daylight && standard < kCalendarsPart) {
    const std::time_t seconds = standard;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char expected[32];
    std::strftime(expected, sizeof expected, "%a %b %d %H:%M:%S %Y\n", &utc);
    if (text != expected) std::abort();
  }
  return 0;
}
