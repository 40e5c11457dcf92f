// Reading a local date and time written as text, for the way back from the
// date-time field's text to a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DateForms.h"
#include "Moment.h"
#include "Platform.h"
#include "Zone.h"

namespace valuetext {

// What a date text was written as: the reading, the fraction of a second
// after it, the weekday written with it (0 = Sunday), in the date-time
// field's own form, and the offset from UTC written with it, in seconds
// east, which makes it a moment of its own rather than a local time.
struct DateReading {
  timerules::ClockReading clock;
  Fraction fraction;
  std::optional<int> weekday;
  std::optional<std::int32_t> east;
};

// The most hours an offset from UTC written after a date may have. One
// that could as well be a number or the next date's year, "+1500 bytes" or
// "10:46:40-2001-09-10", after a blank or without a colon, is read only as
// far as real zones go; the ISO form's "+hh:mm" after a T, as --iso writes
// it, runs to 23:59. Minutes are below 60 in either.
inline constexpr int kMostPlainOffsetHours = 14;
inline constexpr int kMostIsoOffsetHours = 23;

// Whether an offset of `hours` and `minutes` is within those bounds;
// `isoColon` for the ISO form's "+hh:mm" after a T.
bool IsOffsetInBounds(int hours, int minutes, bool isoColon);

// Reads a date of the forms in DateForms.h, with blanks (spaces and tabs)
// at either end: "YYYY-MM-DD hh:mm:ss" (a 'T' may stand for the space) or
// the date-time field's own form "Sun Sep 09 10:46:40 2001", whose day may
// be padded with a blank or not at all. The seconds may have a fraction of
// 1 to kLongestFraction digits ("10:46:40.123456"), and the reading's
// fraction points into `text` past its ninth. An offset may follow, as the
// forms say. Each number has exactly its digits; nothing is checked against
// the calendar here, and an offset beyond the bounds above reads as one a
// day from UTC, which ValueOfDateText refuses.
// Nothing for text of neither form.
std::optional<DateReading> ReadDateText(std::string_view text);

// Why a date text has no value, in the order they are looked for.
enum class DateFault {
  kNone,
  kNotADate,      // neither form
  kNoSuchDate,    // 30 February, 24:00, month 13, an offset of +24:00
  kBefore1970,    // before 1970-01-01 00:00:00
  kOutOfRange,    // no 32-bit value in this zone
  kBeyondRange,   // a moment of its own offset beyond the 32-bit range, in any zone
  kWrongWeekday,  // a real date, but another weekday was written with it
};

struct DateAnswer {
  std::optional<std::int32_t> value;
  Fraction fraction;  // written after the seconds
  DateFault fault = DateFault::kNone;
  // For kWrongWeekday: the weekday the date has, and the one written.
  int weekday = 0;
  int writtenWeekday = 0;
};

// The value of a date text in `zone` by the window's clock rule, or why it
// has none. A date with its own offset is that moment, in any zone: only
// the 32-bit range bounds it. A weekday is judged last, on a date in
// range: the tool's own calendar, which has no century rule, only names
// weekdays there.
DateAnswer ValueOfDateText(std::string_view text, const timerules::ZoneSettings& zone);

// The same for a date already read, in any form.
DateAnswer ValueOfDateReading(const DateReading& reading, const timerules::ZoneSettings& zone);

// The same reading, fed piece by piece, for a line of any length that
// arrives in parts. It keeps no more than the longest date, however long
// the line, and answers as ValueOfDateText does for the whole line.
class DateTextReader {
 public:
  // `longest`: the longest date text of the form read, blanks at its ends
  // left out.
  explicit DateTextReader(std::size_t longest = kLongestDateText) : longest_(longest) {}
  void Feed(std::string_view piece);
  DateAnswer Answer(const timerules::ZoneSettings& zone) const;
  // The line's text, blanks at its ends left out; nothing where it is
  // longer than any date.
  std::optional<std::string_view> Text() const;

 private:
  std::size_t longest_;
  std::string text_;    // from the first character that is no blank
  std::string blanks_;  // blanks after it, kept until more text follows
  bool tooLong_ = false;
};

}  // namespace valuetext
