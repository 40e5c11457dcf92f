#include "MomentDate.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "Calendar.h"
#include "Digits.h"
#include "LocalTime.h"
#include "Zone.h"

namespace valuetext {
namespace {

using timerules::PutTwoDigits;

// ".123456": the point and the fraction's digits, at `out`; returns their
// end.
char* PutFraction(char* out, const Fraction& fraction) {
  if (fraction.digits == 0) return out;
  *out++ = '.';
  std::uint32_t rest = fraction.nanoseconds;
  for (unsigned i = fraction.digits; i < kMostFractionDigits; ++i) rest /= 10;
  for (unsigned i = fraction.digits; i > 0; --i) {
    out[i - 1] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return out + fraction.digits;
}

std::size_t WriteToolForm(const Moment& moment, const timerules::ZoneSettings& zone,
                          std::span<char, kLineCapacity> out) {
  const std::size_t length = WriteLocalTimeLine(moment.value, zone, out);
  if (length == 0 || moment.fraction.digits == 0) return length;
  // The fraction goes after the seconds, before the blank and the year:
  // the line's last blank.
  std::size_t blank = length - 1;
  while (out[blank] != ' ') --blank;
  const std::size_t room = 1 + moment.fraction.digits;
  std::memmove(out.data() + blank + room, out.data() + blank, length - blank);
  PutFraction(out.data() + blank, moment.fraction);
  return length + room;
}

std::size_t WriteIsoForm(const Moment& moment, const timerules::ZoneSettings& zone,
                         std::span<char, kLineCapacity> out) {
  const std::optional<timerules::LocalTime> time = timerules::ValueToLocalTime(moment.value, zone);
  if (!time) return 0;
  const timerules::ClockReading clock = timerules::ReadingOf(*time);
  char* at = out.data();
  at = PutTwoDigits(PutTwoDigits(at, static_cast<unsigned>(clock.year / 100)),
                    static_cast<unsigned>(clock.year % 100));
  *at++ = '-';
  at = PutTwoDigits(at, static_cast<unsigned>(clock.month));
  *at++ = '-';
  at = PutTwoDigits(at, static_cast<unsigned>(clock.day));
  *at++ = 'T';
  at = PutTwoDigits(at, static_cast<unsigned>(clock.hour));
  *at++ = ':';
  at = PutTwoDigits(at, static_cast<unsigned>(clock.minute));
  *at++ = ':';
  at = PutTwoDigits(at, static_cast<unsigned>(clock.second));
  at = PutFraction(at, moment.fraction);
  // East of UTC is +: the zone's own count runs west.
  const std::int64_t east =
      -std::int64_t{zone.offset} + std::int64_t{time->daylight} * timerules::kSecondsPerHour;
  *at++ = east < 0 ? '-' : '+';
  const auto magnitude = static_cast<std::uint64_t>(east < 0 ? -east : east);
  // A TZ text may set a zone days away; its hours are written in full.
  const std::uint64_t hours = magnitude / timerules::kSecondsPerHour;
  at = hours < 100 ? PutTwoDigits(at, static_cast<unsigned>(hours))
                   : std::to_chars(at, out.data() + out.size(), hours).ptr;
  *at++ = ':';
  at = PutTwoDigits(at, static_cast<unsigned>(magnitude / timerules::kSecondsPerMinute %
                                              timerules::kMinutesPerHour));
  // An offset with seconds keeps them.
  if (const auto seconds = static_cast<unsigned>(magnitude % timerules::kSecondsPerMinute);
      seconds != 0) {
    *at++ = ':';
    at = PutTwoDigits(at, seconds);
  }
  *at++ = '\n';
  return static_cast<std::size_t>(at - out.data());
}

}  // namespace

std::size_t WriteMomentDateLine(const Moment& moment, DateForm form,
                                const timerules::ZoneSettings& zone,
                                std::span<char, kLineCapacity> out) {
  return form == DateForm::kIso ? WriteIsoForm(moment, zone, out)
                                : WriteToolForm(moment, zone, out);
}

}  // namespace valuetext
