#include "DateText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Blanks.h"
#include "Calendar.h"
#include "Clock.h"
#include "Digits.h"

namespace valuetext {
namespace {

// Reads text left to right; every step either matches and moves on, or
// fails the whole reading.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // Exactly `digits` ASCII digits.
  bool Number(int digits, int& number) {
    if (text_.size() < static_cast<std::size_t>(digits)) return false;
    number = 0;
    for (int i = 0; i < digits; ++i) {
      const char c = text_[static_cast<std::size_t>(i)];
      if (!timerules::IsAsciiDigit(c)) return false;
      number = number * 10 + (c - '0');
    }
    text_.remove_prefix(static_cast<std::size_t>(digits));
    return true;
  }

  bool Literal(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }

  // One of `names`; `index` is its place.
  template <std::size_t N>
  bool Name(const std::array<const char*, N>& names, int& index) {
    for (std::size_t i = 0; i < N; ++i) {
      const std::string_view name(names[i]);
      if (text_.starts_with(name)) {
        text_.remove_prefix(name.size());
        index = static_cast<int>(i);
        return true;
      }
    }
    return false;
  }

  bool AtEnd() const { return text_.empty(); }

  // Whether the next character is `c`, without taking it.
  bool Sees(char c) const { return !text_.empty() && text_.front() == c; }

  // 1 to kLongestFraction digits after a point, if a point comes next;
  // false for a point without them, or with more. Those past the ninth are
  // kept as the text they are, which must outlive the fraction.
  bool Fraction(valuetext::Fraction& fraction) {
    if (!Literal('.')) return true;
    std::size_t count = 0;
    while (count < text_.size() && timerules::IsAsciiDigit(text_[count])) {
      if (count == kLongestFraction) return false;
      ++count;
    }
    if (count == 0) return false;
    const std::size_t counted = std::min<std::size_t>(count, kMostFractionDigits);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < counted; ++i) {
      value = value * 10 + static_cast<std::uint32_t>(text_[i] - '0');
    }
    for (std::size_t i = counted; i < kMostFractionDigits; ++i) value *= 10;
    fraction = {value, static_cast<unsigned>(counted), text_.substr(counted, count - counted),
                false};
    text_.remove_prefix(count);
    return true;
  }

  // A day of the month as people write it beside a month's name: "09",
  // " 9" (padded with a blank, as ctime does) or "9" (as git does).
  bool Day(int& day) {
    if (Literal(' ')) return Number(1, day);
    if (Number(2, day)) return true;
    return Number(1, day);
  }

 private:
  std::string_view text_;
};

bool ReadTime(Scanner& scan, timerules::ClockReading& reading) {
  return scan.Number(2, reading.hour) && scan.Literal(':') && scan.Number(2, reading.minute) &&
         scan.Literal(':') && scan.Number(2, reading.second);
}

// "+hh:mm" or "+hhmm", and "+hh" where `hoursAlone`; a sign is '+' or
// '-'. `isoColon`: attached to the ISO form's time, after a T, where
// "+hh:mm" may run to 23:59. An offset beyond its bounds is read, and kept
// out of range for the check.
bool ReadOffset(Scanner& scan, bool hoursAlone, bool afterT, std::optional<std::int32_t>& east) {
  int sign = 1;
  if (!scan.Literal('+')) {
    if (!scan.Literal('-')) return false;
    sign = -1;
  }
  int hours = 0;
  int minutes = 0;
  bool colon = false;
  if (!scan.Number(2, hours)) return false;
  if (scan.Literal(':')) {
    if (!scan.Number(2, minutes)) return false;
    colon = true;
  } else if (!scan.Number(2, minutes) && !hoursAlone) {
    return false;
  }
  east = sign * (hours * timerules::kSecondsPerHour + minutes * timerules::kSecondsPerMinute);
  if (!IsOffsetInBounds(hours, minutes, afterT && colon)) east = sign * timerules::kSecondsPerDay;
  return true;
}

// What may follow either form's date: a blank and "+hhmm" or "+hh:mm".
bool ReadOffsetAfterBlank(Scanner& scan, DateReading& reading) {
  if (!scan.Literal(' ')) return true;
  return ReadOffset(scan, false, false, reading.east);
}

// "2001-09-09 10:46:40" or "2001-09-09T10:46:40", a fraction, an offset.
bool ReadNumericForm(std::string_view text, DateReading& reading) {
  Scanner scan(text);
  timerules::ClockReading& clock = reading.clock;
  if (!(scan.Number(4, clock.year) && scan.Literal('-') && scan.Number(2, clock.month) &&
        scan.Literal('-') && scan.Number(2, clock.day))) {
    return false;
  }
  const bool afterT = scan.Sees('T');
  if (!((scan.Literal(' ') || scan.Literal('T')) && ReadTime(scan, clock) &&
        scan.Fraction(reading.fraction))) {
    return false;
  }
  if (scan.Literal('Z')) {
    reading.east = 0;
  } else if (scan.Sees('+') || scan.Sees('-')) {
    if (!ReadOffset(scan, true, afterT, reading.east)) return false;
  } else if (!ReadOffsetAfterBlank(scan, reading)) {
    return false;
  }
  return scan.AtEnd();
}

// "Sun Sep 09 10:46:40 2001", a fraction after the seconds, an offset;
// `weekday` is the one written.
bool ReadFieldForm(std::string_view text, DateReading& reading, int& weekday) {
  Scanner scan(text);
  timerules::ClockReading& clock = reading.clock;
  int month = 0;
  if (!(scan.Name(timerules::kWeekdayNames, weekday) && scan.Literal(' ') &&
        scan.Name(timerules::kMonthNames, month) && scan.Literal(' ') && scan.Day(clock.day) &&
        scan.Literal(' ') && ReadTime(scan, clock) && scan.Fraction(reading.fraction) &&
        scan.Literal(' ') && scan.Number(4, clock.year) && ReadOffsetAfterBlank(scan, reading) &&
        scan.AtEnd())) {
    return false;
  }
  clock.month = month + 1;
  return true;
}

// An offset a clock has: less than a day, whole minutes.
bool IsClockOffset(std::int32_t east) {
  return east > -timerules::kSecondsPerDay && east < timerules::kSecondsPerDay;
}

// The value a UTC reading names, or nothing outside the 32-bit range.
std::optional<std::int32_t> ValueOfUtcReading(const timerules::ClockReading& clock,
                                              std::int32_t east) {
  const std::int64_t value =
      timerules::DaysFromEpoch(clock.year, clock.month, clock.day) * timerules::kSecondsPerDay +
      std::int64_t{clock.hour} * timerules::kSecondsPerHour +
      std::int64_t{clock.minute} * timerules::kSecondsPerMinute + clock.second - east;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

int WeekdayOf(const timerules::ClockReading& reading) {
  return timerules::WeekdayOfDay(
      timerules::DaysFromEpoch(reading.year, reading.month, reading.day));
}

// Whether the reading lies before 1970, where no zone's readings begin.
bool BeforeTheFirstReading(const timerules::ClockReading& reading) {
  return reading.year < timerules::kEpochYear;
}

}  // namespace

bool IsOffsetInBounds(int hours, int minutes, bool isoColon) {
  return minutes < timerules::kMinutesPerHour &&
         hours <= (isoColon ? kMostIsoOffsetHours : kMostPlainOffsetHours);
}

std::optional<DateReading> ReadDateText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (DateReading reading; ReadNumericForm(text, reading)) return reading;
  DateReading reading;
  int weekday = 0;
  if (ReadFieldForm(text, reading, weekday)) {
    reading.weekday = weekday;
    return reading;
  }
  return std::nullopt;
}

DateAnswer ValueOfDateText(std::string_view text, const timerules::ZoneSettings& zone) {
  const std::optional<DateReading> reading = ReadDateText(text);
  if (!reading) return {std::nullopt, {}, DateFault::kNotADate};
  if (!timerules::IsCalendarReading(reading->clock) ||
      (reading->east && !IsClockOffset(*reading->east))) {
    return {std::nullopt, {}, DateFault::kNoSuchDate};
  }
  const std::optional<std::int32_t> value =
      reading->east ? ValueOfUtcReading(reading->clock, *reading->east)
                    : timerules::ValueOfLocalReading(reading->clock, zone);
  if (!value) {
    if (!reading->east && BeforeTheFirstReading(reading->clock)) {
      return {std::nullopt, {}, DateFault::kBefore1970};
    }
    return {std::nullopt, {}, reading->east ? DateFault::kBeyondRange : DateFault::kOutOfRange};
  }
  const int weekday = WeekdayOf(reading->clock);
  if (reading->weekday && *reading->weekday != weekday) {
    return {std::nullopt, {}, DateFault::kWrongWeekday, weekday, *reading->weekday};
  }
  return {value, reading->fraction, DateFault::kNone};
}

void DateTextReader::Feed(std::string_view piece) {
  for (const char c : piece) {
    if (tooLong_) return;
    if (IsBlank(c)) {
      if (text_.empty()) continue;
      blanks_ += c;
      // Any text after this many blanks makes the date too long.
      if (blanks_.size() > kLongestDate) blanks_.resize(kLongestDate + 1);
      continue;
    }
    text_ += blanks_;
    blanks_.clear();
    text_ += c;
    tooLong_ = text_.size() > kLongestDate;
  }
}

DateAnswer DateTextReader::Answer(const timerules::ZoneSettings& zone) const {
  if (tooLong_) return {std::nullopt, {}, DateFault::kNotADate};
  return ValueOfDateText(text_, zone);
}

}  // namespace valuetext
