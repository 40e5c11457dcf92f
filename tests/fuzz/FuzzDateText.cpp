// The date-text reader of horvande-convert --to-value on arbitrary bytes.
// Whatever it accepts has every number within its digits and reads again
// the same when written back in the numeric form; and a reading with a
// value in a zone without daylight saving converts back to the same
// reading, as the date-time field shows it. And the other way: the texts
// written for a value taken from the input, in every form, are accepted
// and read as that value's local time; a reader that refused everything
// would pass the checks above.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "Clock.h"
#include "DateText.h"
#include "LocalTime.h"

namespace {

std::optional<timerules::ClockReading> Reading(std::string_view text) {
  const std::optional<valuetext::DateReading> reading = valuetext::ReadDateText(text);
  if (!reading) return std::nullopt;
  return reading->clock;
}

bool Within(int number, int largest) { return number >= 0 && number <= largest; }

}  // namespace

// The first four bytes as a value, read in `zone` from each text written
// for it.
void ExpectWrittenTextsRead(const std::uint8_t* data, std::size_t size,
                            const timerules::ZoneSettings& zone) {
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < 4 && i < size; ++i) bits = bits << 8 | data[i];
  const auto value = static_cast<std::int32_t>(bits);
  const std::optional<timerules::LocalTime> time = timerules::ValueToLocalTime(value, zone);
  if (!time) return;
  char numeric[80];  // room for any ints, though the fields are small
  const timerules::ClockReading written = timerules::ReadingOf(*time);
  std::snprintf(numeric, sizeof numeric, "%04d-%02d-%02d %02d:%02d:%02d", written.year,
                written.month, written.day, written.hour, written.minute, written.second);
  std::string withT = numeric;
  withT[10] = 'T';
  std::string fieldText = timerules::LocalTimeText(*time);
  fieldText.pop_back();  // the line feed
  for (const std::string& text : {fieldText, std::string(numeric), withT}) {
    const std::optional<timerules::ClockReading> reading = Reading(text);
    if (!reading || *reading != written) std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the zone: whole hours from UTC-12 to UTC+14.
  const int hoursEast = size > 0 ? data[0] % 27 - 12 : 0;
  const std::string text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                         size > 0 ? size - 1 : 0);
  ExpectWrittenTextsRead(data, size, timerules::ZoneSettings{-hoursEast * 3600, false});
  const std::optional<timerules::ClockReading> reading = Reading(text);
  if (!reading) return 0;
  if (!Within(reading->year, 9999) || !Within(reading->month, 99) || !Within(reading->day, 99) ||
      !Within(reading->hour, 99) || !Within(reading->minute, 99) || !Within(reading->second, 99)) {
    std::abort();
  }

  char numeric[32];
  std::snprintf(numeric, sizeof numeric, "%04d-%02d-%02d %02d:%02d:%02d", reading->year,
                reading->month, reading->day, reading->hour, reading->minute, reading->second);
  const std::optional<timerules::ClockReading> again = Reading(numeric);
  if (!again || *again != *reading) std::abort();

  const timerules::ZoneSettings zone{-hoursEast * 3600, false};
  const std::optional<std::int32_t> value = timerules::ValueOfLocalReading(*reading, zone);
  if (!value) return 0;
  const std::optional<timerules::LocalTime> time = timerules::ValueToLocalTime(*value, zone);
  if (!time || timerules::ReadingOf(*time) != *reading) std::abort();
  return 0;
}
