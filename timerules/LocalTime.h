// How the tool relates its value (a signed 32-bit count of seconds since
// 1970-01-01 00:00:00 UTC) to local calendar time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "Calendar.h"
#include "Platform.h"
#include "Zone.h"

namespace timerules {

// A broken-down local date and time, laid out like the C library's tm.
struct LocalTime {
  std::int32_t second = 0;                     // [0, 59]
  std::int32_t minute = 0;                     // [0, 59]
  std::int32_t hour = 0;                       // [0, 23], daylight hour included
  std::int32_t dayOfMonth = 1;                 // [1, 31]
  std::int32_t month = 0;                      // [0, 11], 0 = January
  std::int32_t year = kEpochYear - kYearBase;  // years since 1900
  std::int32_t weekday = kEpochWeekday;        // [0, 6], 0 = Sunday
  std::int32_t dayOfYear = 0;                  // [0, 365], 0 = 1 January
  std::int32_t daylight = 0;                   // 1 when the daylight hour was added

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// The same date and time as a clock reads it, with the full year and the
// months from 1: the one place where the two ways of counting meet.
constexpr ClockReading ReadingOf(const LocalTime& time) {
  return ClockReading{time.year + kYearBase, time.month + 1, time.dayOfMonth, time.hour,
                      time.minute,           time.second};
}

// The local date and time of `value` under `zone`, or nothing when the value
// lies before the zone's first representable moment (value < zone.offset).
std::optional<LocalTime> ValueToLocalTime(std::int32_t value, const ZoneSettings& zone);

// The same, under the process-wide zone settings.
std::optional<LocalTime> ValueToLocalTime(std::int32_t value);

// The fixed text form "Sun Sep 09 10:46:40 2001" followed by a line feed.
// Names of out-of-range weekdays or months are written as "???".
std::string LocalTimeText(const LocalTime& time);

// Room for the text of any LocalTime, whatever its fields.
inline constexpr std::size_t kLocalTimeTextCapacity = 96;

// The same text, written into `out` without allocating; returns its length.
std::size_t WriteLocalTimeText(const LocalTime& time, std::span<char, kLocalTimeTextCapacity> out);

}  // namespace timerules
