/*
 * Turns date text into a 32-bit value or the reason it has none. ReadDateText trims blanks and
 * tries two fixed layouts with a Scanner; ValueOfDateText then checks the calendar, converts under
 * the zone and compares the weekday. DateTextReader gathers a line's pieces in bounded memory and
 * ends in ValueOfDateText too, so both ways in judge a date alike.
 */
#include "DateText.h"

#include <array>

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
    // The text moves on only after the last digit matches; a failure part-way leaves it in place
    // but may leave earlier digits in `number`.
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

 private:
  std::string_view text_;
};

bool ReadTime(Scanner& scan, timerules::ClockReading& reading) {
  return scan.Number(2, reading.hour) && scan.Literal(':') && scan.Number(2, reading.minute) &&
         scan.Literal(':') && scan.Number(2, reading.second);
}

// "2001-09-09 10:46:40" or "2001-09-09T10:46:40".
bool ReadNumericForm(std::string_view text, timerules::ClockReading& reading) {
  Scanner scan(text);
  // A Literal that fails consumes nothing, so 'T' is tried on the same character the space was.
  return scan.Number(4, reading.year) && scan.Literal('-') && scan.Number(2, reading.month) &&
         scan.Literal('-') && scan.Number(2, reading.day) &&
         (scan.Literal(' ') || scan.Literal('T')) && ReadTime(scan, reading) && scan.AtEnd();
}

// "Sun Sep 09 10:46:40 2001"; `weekday` is the one written.
bool ReadFieldForm(std::string_view text, timerules::ClockReading& reading, int& weekday) {
  Scanner scan(text);
  int month = 0;
  if (!(scan.Name(timerules::kWeekdayNames, weekday) && scan.Literal(' ') &&
        scan.Name(timerules::kMonthNames, month) && scan.Literal(' ') &&
        scan.Number(2, reading.day) && scan.Literal(' ') && ReadTime(scan, reading) &&
        scan.Literal(' ') && scan.Number(4, reading.year) && scan.AtEnd())) {
    return false;
  }
  // Name counts from 0 and the reading's months from 1: "Sep" is found at 8 and becomes 9.
  reading.month = month + 1;
  return true;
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

std::optional<DateReading> ReadDateText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  DateReading reading;
  if (ReadNumericForm(text, reading.clock)) return reading;
  int weekday = 0;
  // The numeric attempt may have filled part of the clock before failing; success here overwrites
  // year, month, day, hour, minute and second.
  if (ReadFieldForm(text, reading.clock, weekday)) {
    reading.weekday = weekday;
    return reading;
  }
  return std::nullopt;
}

DateAnswer ValueOfDateText(std::string_view text, const timerules::ZoneSettings& zone) {
  const std::optional<DateReading> reading = ReadDateText(text);
  if (!reading) return {std::nullopt, DateFault::kNotADate};
  if (!timerules::IsCalendarReading(reading->clock)) return {std::nullopt, DateFault::kNoSuchDate};
  const std::optional<std::int32_t> value = timerules::ValueOfLocalReading(reading->clock, zone);
  if (!value) {
    // The year alone separates the two faults: 1969 is before the first reading, while 1970 or
    // later without a value is out of range.
    if (BeforeTheFirstReading(reading->clock)) return {std::nullopt, DateFault::kBefore1970};
    return {std::nullopt, DateFault::kOutOfRange};
  }
  const int weekday = WeekdayOf(reading->clock);
  if (reading->weekday && *reading->weekday != weekday) {
    return {std::nullopt, DateFault::kWrongWeekday, weekday, *reading->weekday};
  }
  return {value, DateFault::kNone};
}

// Nothing resets the members, so each line needs a fresh reader.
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
    // Blanks count only once something follows them, so a 24-character date with fifty blanks
    // after it still fits.
    text_ += blanks_;
    blanks_.clear();
    text_ += c;
    // Before this test text_ can reach 24 + 25 + 1 = 50 characters; once it is too long, Feed adds
    // nothing more.
    tooLong_ = text_.size() > kLongestDate;
  }
}

DateAnswer DateTextReader::Answer(const timerules::ZoneSettings& zone) const {
  if (tooLong_) return {std::nullopt, DateFault::kNotADate};
  return ValueOfDateText(text_, zone);
}

}  // namespace valuetext
