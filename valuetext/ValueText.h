// The value as text: how the value field's text reads as a value, how a
// value is written, and the date-time field's text for a value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Moment.h"
#include "Zone.h"

namespace valuetext {

// Reads a decimal value the way the C library's strtol does with base 10, and
// never fails: leading white space (space, \t \n \v \f \r) is skipped, an
// optional sign taken, then ASCII digits up to the first other character.
// No digits read as 0 ("", "abc", "-", "0x10"); numbers outside the 32-bit
// range read as the nearest bound ("9999999999" is 2147483647).
std::int32_t ReadValue(std::string_view text);

// The same reading, fed piece by piece, for text of any length that arrives
// in parts (a line of a stream). Memory stays the same however long it is.
class ValueReader {
 public:
  // Reads on where the last piece ended. Returns false once the value is
  // complete: whatever follows does not change it.
  bool Feed(std::string_view piece);
  std::int32_t Value() const;

 private:
  enum class Stage { kSpace, kDigits, kDone };
  Stage stage_ = Stage::kSpace;
  bool negative_ = false;
  std::int64_t magnitude_ = 0;
};

// The value in "%d" form: "-" and digits, no leading zeros, at most 11 chars.
std::string WriteValue(std::int32_t value);

// The value of `text` when it is exactly what WriteValue writes for it ("-"
// for a negative value, digits without leading zeros, nothing around them),
// or nothing. Most streams hold nothing else, and for their lines the text
// can be copied rather than written anew.
std::optional<std::int32_t> ValueInWrittenForm(std::string_view text);

// The longest text of a value: "-2147483648".
inline constexpr std::size_t kLongestValue = 11;

// The largest magnitude a value has, that of -2147483648, and one past it:
// digits read into a magnitude stop growing at the cap, which is enough to
// tell either bound is exceeded.
inline constexpr std::int64_t kLargestMagnitude = std::int64_t{1} << 31;
inline constexpr std::int64_t kMagnitudeCap = kLargestMagnitude + 1;

// The same text written at `out` (room for kLongestValue characters);
// returns its end.
char* WriteValueTo(char* out, std::int32_t value);

// `text` without the characters of code 32 or less at either end.
std::string_view TrimControlsAndSpaces(std::string_view text);

// What the date-time field shows for `value` under the process-wide zone:
// the local time's text ("Sun Sep 09 10:46:40 2001"), or "(null)" where the
// value has no local time.
std::string DateTimeFieldText(std::int32_t value);

// Room for any value's text or date-time text and a line feed, a date with
// the longest fraction after its seconds too.
inline constexpr std::size_t kLineCapacity = 128 + kLongestFraction;

// The same text and a line feed, written into `out` without allocating;
// returns the length.
std::size_t WriteDateTimeFieldLine(std::int32_t value, std::span<char, kLineCapacity> out);

// The same in `zone`, for a caller that has a zone of its own.
std::size_t WriteDateTimeFieldLine(std::int32_t value, const timerules::ZoneSettings& zone,
                                   std::span<char, kLineCapacity> out);

// The same where the value has a local time in `zone`; writes nothing and
// returns 0 where it has none, for a caller that must not pass "(null)" off
// as a date.
std::size_t WriteLocalTimeLine(std::int32_t value, const timerules::ZoneSettings& zone,
                               std::span<char, kLineCapacity> out);

// What the field shows where a value has no local time, and a line feed,
// for a caller that has just been told so by WriteLocalTimeLine and need
// not ask again; returns the length.
std::size_t WriteNoLocalTimeLine(std::span<char, kLineCapacity> out);

}  // namespace valuetext
