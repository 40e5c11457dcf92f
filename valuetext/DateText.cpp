#include "DateText.h"

#include <array>

#include "Calendar.h"
#include "Clock.h"
#include "ValueText.h"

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
      if (c < '0' || c > '9') return false;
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
  reading.month = month + 1;
  return true;
}

int WeekdayOf(const timerules::ClockReading& reading) {
  const bool leap = timerules::IsLeapYear(reading.year);
  return timerules::WeekdayOfDay(timerules::DaysFromEpochToYear(reading.year) +
                                 timerules::DayOfYear(reading.month - 1, reading.day, leap));
}

}  // namespace

std::optional<timerules::ClockReading> ReadDateText(std::string_view text, std::string* why) {
  const std::string_view trimmed = TrimControlsAndSpaces(text);

  timerules::ClockReading reading;
  if (ReadNumericForm(trimmed, reading)) return reading;
  int weekday = 0;
  if (ReadFieldForm(trimmed, reading, weekday)) {
    // A weekday can only be checked on a date that exists.
    if (!timerules::IsCalendarReading(reading) || WeekdayOf(reading) == weekday) return reading;
    if (why != nullptr) {
      *why = std::string("the date is a ") + timerules::kWeekdayNames[WeekdayOf(reading)] +
             ", not a " + timerules::kWeekdayNames[weekday];
    }
    return std::nullopt;
  }
  if (why != nullptr) {
    *why = "not a date and time (YYYY-MM-DD hh:mm:ss, or Sun Sep 09 10:46:40 2001)";
  }
  return std::nullopt;
}

}  // namespace valuetext
