/*
 * Writes a moment as a line of text, either by opening up the line WriteLocalTimeLine makes or by
 * building the ISO form digit by digit. Both paths take the date from the whole second alone and
 * put the fraction in with PutFraction. The ISO path first asks whether both of the zone's clocks
 * fit "+hh:mm", so its offset arithmetic needs no checks of its own.
 */
#include "MomentDate.h"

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

// ".123456": the point and the fraction's digits, those past the ninth
// too, at `out`; returns their end.
char* PutFraction(char* out, const Fraction& fraction) {
  if (fraction.digits == 0) return out;
  *out++ = '.';
  // Nanoseconds are cut to the digits to be shown: 5000000 with 3 digits becomes 5. Filling from
  // the right then keeps the leading zeros, ".005".
  std::uint32_t rest = fraction.nanoseconds;
  for (unsigned i = fraction.digits; i < kMostFractionDigits; ++i) rest /= 10;
  for (unsigned i = fraction.digits; i > 0; --i) {
    out[i - 1] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  // With false, a turned fraction comes out as its own digits, not as those written: a `beyond` of
  // "1" gives "9".
  return PutBeyondDigits(out + fraction.digits, fraction, false);
}

// Seconds east of UTC, the zone's clock in or out of daylight saving: the
// zone's own count runs west.
std::int64_t EastOf(const timerules::ZoneSettings& zone, bool daylight) {
  // Widened before the sign is turned, so that the negation cannot overflow. An offset of -32400
  // gives 32400, nine hours east.
  return -std::int64_t{zone.offset} + (daylight ? timerules::kSecondsPerHour : 0);
}

// 86340 (23:59) passes; 86400 and 34230 (09:30:30) do not.
bool IsIsoOffset(std::int64_t east) {
  return east > -timerules::kSecondsPerDay && east < timerules::kSecondsPerDay &&
         east % timerules::kSecondsPerMinute == 0;
}

std::size_t WriteToolForm(const Moment& moment, const timerules::ZoneSettings& zone,
                          std::span<char, kLineCapacity> out) {
  const std::size_t length = WriteLocalTimeLine(moment.value, zone, out);
  if (length == 0 || moment.fraction.digits == 0) return length;
  // The fraction goes after the seconds, before the blank and the year:
  // the line's last blank.
  std::size_t blank = length - 1;
  while (out[blank] != ' ') --blank;
  // Six digits need 7 places. The blank, the year and the line feed move up together, and as old
  // and new places may overlap, this takes memmove.
  const std::size_t room = 1 + moment.fraction.digits + moment.fraction.beyond.size();
  std::memmove(out.data() + blank + room, out.data() + blank, length - blank);
  PutFraction(out.data() + blank, moment.fraction);
  return length + room;
}

std::size_t WriteIsoForm(const Moment& moment, const timerules::ZoneSettings& zone,
                         std::span<char, kLineCapacity> out) {
  if (!IsoWritesZone(zone)) return 0;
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
  // Daylight saving is taken as of this moment, so one zone can give two offsets over a year.
  const std::int64_t east = EastOf(zone, time->daylight);
  *at++ = east < 0 ? '-' : '+';
  const auto magnitude = static_cast<unsigned>(east < 0 ? -east : east);  // [0, 86340]
  at = PutTwoDigits(at, magnitude / timerules::kSecondsPerHour);
  *at++ = ':';
  // For 12600 seconds: 210 minutes, less the whole hours, leaves 30, after the 03 above.
  at = PutTwoDigits(at, magnitude / timerules::kSecondsPerMinute % timerules::kMinutesPerHour);
  *at++ = '\n';
  return static_cast<std::size_t>(at - out.data());
}

}  // namespace

bool IsoWritesZone(const timerules::ZoneSettings& zone) { return !ClockIsoCannotHold(zone); }

std::optional<timerules::ZoneSettings> ClockIsoCannotHold(const timerules::ZoneSettings& zone) {
  if (!IsIsoOffset(EastOf(zone, false))) return timerules::ZoneSettings{zone.offset, false};
  if (zone.daylight && !IsIsoOffset(EastOf(zone, true))) {
    // An hour further east is an hour less in a count that runs west: at -82800 standard time fits
    // as +23:00, but daylight time is +24:00, returned as -86400.
    return timerules::ZoneSettings{zone.offset - timerules::kSecondsPerHour, false};
  }
  return std::nullopt;
}

std::size_t WriteFormedDateLine(const Moment& moment, DateForm form,
                                const timerules::ZoneSettings& zone,
                                std::span<char, kLineCapacity> out) {
  return form == DateForm::kIso ? WriteIsoForm(moment, zone, out)
                                : WriteToolForm(moment, zone, out);
}

}  // namespace valuetext
