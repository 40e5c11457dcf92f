// Reading a local date and time written as text, for the way back from the
// date-time field's text to a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform.h"
#include "Zone.h"

namespace valuetext {

// What a date text was written as: the reading, and the weekday written
// with it (0 = Sunday), in the date-time field's own form.
struct DateReading {
  timerules::ClockReading clock;
  std::optional<int> weekday;
};

// Reads "YYYY-MM-DD hh:mm:ss" (a 'T' may stand for the space) or the
// date-time field's own form "Sun Sep 09 10:46:40 2001", with blanks (spaces
// and tabs) at either end. Each number has exactly its digits; nothing is
// checked against the calendar here. Nothing for text of neither form.
std::optional<DateReading> ReadDateText(std::string_view text);

// Why a date text has no value, in the order they are looked for.
enum class DateFault {
  kNone,
  kNotADate,      // neither form
  kNoSuchDate,    // 30 February, 24:00, month 13
  kBefore1970,    // before 1970-01-01 00:00:00
  kOutOfRange,    // no 32-bit value in this zone
  kWrongWeekday,  // a real date, but another weekday was written with it
};

struct DateAnswer {
  std::optional<std::int32_t> value;
  DateFault fault = DateFault::kNone;
  // For kWrongWeekday: the weekday the date has, and the one written.
  int weekday = 0;
  int writtenWeekday = 0;
};

// The value of a date text in `zone` by the window's clock rule, or why it
// has none. A weekday is judged last, on a date in range: the tool's own
// calendar, which has no century rule, only names weekdays there.
DateAnswer ValueOfDateText(std::string_view text, const timerules::ZoneSettings& zone);

// The same reading, fed piece by piece, for a line of any length that
// arrives in parts. It keeps no more than the longest date, however long
// the line, and answers as ValueOfDateText does for the whole line.
class DateTextReader {
 public:
  void Feed(std::string_view piece);
  DateAnswer Answer(const timerules::ZoneSettings& zone) const;

 private:
  // Longer text, blanks at the ends left out, is no date in either form.
  static constexpr std::size_t kLongestDate = 24;  // "Sun Sep 09 10:46:40 2001"
  std::string text_;                               // from the first character that is no blank
  std::string blanks_;                             // blanks after it, kept until more text follows
  bool tooLong_ = false;
};

}  // namespace valuetext
