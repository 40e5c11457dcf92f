#include "DateText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "Blanks.h"
#include "Calendar.h"
#include "Clock.h"
#include "DateForms.h"
#include "Digits.h"

namespace valuetext {
namespace {

// Reads text left to right; every step either matches and moves on, or
// fails the whole reading.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  // The whole of `form` (DateForms.h), read into `reading`.
  bool Form(std::string_view form, FormReading& reading) {
    if (FitOf(text_, form) != FormFit::kWhole || !ReadForm(text_, form, reading)) return false;
    text_.remove_prefix(form.size());
    return true;
  }

  // The first of `forms` that comes next whole, read into `reading`; the
  // form read, or an empty one.
  template <std::size_t N>
  std::string_view FirstForm(const std::string_view (&forms)[N], FormReading& reading) {
    const std::string_view form = FirstWholeFit(text_, forms);
    if (form.empty() || !Form(form, reading)) return {};
    return form;
  }

  bool Literal(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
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

 private:
  std::string_view text_;
};

// An offset of `forms` (DateForms.h), if one comes next. `isoColon`: the
// ISO form's "+hh:mm" after a T, which may run to 23:59. An offset beyond
// its bounds is read, and kept out of range for the check.
template <std::size_t N>
bool ReadOffset(Scanner& scan, const std::string_view (&forms)[N], bool isoColon,
                std::optional<std::int32_t>& east) {
  FormReading offset;
  const std::string_view form = scan.FirstForm(forms, offset);
  if (form.empty()) return false;
  east = offset.sign * (offset.offsetHours * timerules::kSecondsPerHour +
                        offset.offsetMinutes * timerules::kSecondsPerMinute);
  const bool colon = form.find(':') != std::string_view::npos;
  if (!IsOffsetInBounds(offset.offsetHours, offset.offsetMinutes, isoColon && colon)) {
    east = offset.sign * timerules::kSecondsPerDay;
  }
  return true;
}

// What may follow either form's date: a blank and "+hhmm" or "+hh:mm".
bool ReadOffsetAfterBlank(Scanner& scan, DateReading& reading) {
  if (!scan.Sees(' ')) return true;
  return ReadOffset(scan, kOffsetsAfterBlank, false, reading.east);
}

// "2001-09-09 10:46:40" or "2001-09-09T10:46:40", a fraction, an offset.
bool ReadNumericForm(std::string_view text, DateReading& reading) {
  Scanner scan(text);
  FormReading date;
  if (!(scan.Form(kNumericForm, date) && scan.Fraction(reading.fraction))) return false;
  reading.clock = date.clock;
  const bool afterT = text[kTimeSeparatorAt] == 'T';
  if (scan.Literal('Z')) {
    reading.east = 0;
  } else if (scan.Sees('+') || scan.Sees('-')) {
    if (!ReadOffset(scan, kAttachedOffsets, afterT, reading.east)) return false;
  } else if (!ReadOffsetAfterBlank(scan, reading)) {
    return false;
  }
  return scan.AtEnd();
}

// "Sun Sep 09 10:46:40 2001", a fraction after the seconds, an offset;
// `weekday` is the one written.
bool ReadFieldForm(std::string_view text, DateReading& reading, int& weekday) {
  Scanner scan(text);
  FormReading date;
  if (scan.FirstForm(kWrittenForms, date).empty() || !scan.Fraction(reading.fraction) ||
      !scan.Form(kWrittenYear, date) || !ReadOffsetAfterBlank(scan, reading) || !scan.AtEnd()) {
    return false;
  }
  reading.clock = date.clock;
  weekday = date.weekday;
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
  return ValueOfDateReading(*reading, zone);
}

DateAnswer ValueOfDateReading(const DateReading& reading, const timerules::ZoneSettings& zone) {
  if (!timerules::IsCalendarReading(reading.clock) ||
      (reading.east && !IsClockOffset(*reading.east))) {
    return {std::nullopt, {}, DateFault::kNoSuchDate};
  }
  const std::optional<std::int32_t> value =
      reading.east ? ValueOfUtcReading(reading.clock, *reading.east)
                   : timerules::ValueOfLocalReading(reading.clock, zone);
  if (!value) {
    if (!reading.east && BeforeTheFirstReading(reading.clock)) {
      return {std::nullopt, {}, DateFault::kBefore1970};
    }
    return {std::nullopt, {}, reading.east ? DateFault::kBeyondRange : DateFault::kOutOfRange};
  }
  const int weekday = WeekdayOf(reading.clock);
  if (reading.weekday && *reading.weekday != weekday) {
    return {std::nullopt, {}, DateFault::kWrongWeekday, weekday, *reading.weekday};
  }
  return {value, reading.fraction, DateFault::kNone};
}

void DateTextReader::Feed(std::string_view piece) {
  for (const char c : piece) {
    if (tooLong_) return;
    if (IsBlank(c)) {
      if (text_.empty()) continue;
      blanks_ += c;
      // Any text after this many blanks makes the date too long.
      if (blanks_.size() > longest_) blanks_.resize(longest_ + 1);
      continue;
    }
    text_ += blanks_;
    blanks_.clear();
    text_ += c;
    tooLong_ = text_.size() > longest_;
  }
}

DateAnswer DateTextReader::Answer(const timerules::ZoneSettings& zone) const {
  if (tooLong_) return {std::nullopt, {}, DateFault::kNotADate};
  return ValueOfDateText(text_, zone);
}

std::optional<std::string_view> DateTextReader::Text() const {
  if (tooLong_) return std::nullopt;
  return text_;
}

}  // namespace valuetext
