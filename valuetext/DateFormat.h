// A date form of the user's own (--format), in the C library's strftime
// conversions with English names, as the tool's own form has them, and GNU
// date's %N, %:z and %s: written for a moment, and read back where the
// form names the moment whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "DateText.h"
#include "Moment.h"
#include "Zone.h"

namespace valuetext {

// One piece of a form: text as it stands, or a conversion.
struct FormatPiece {
  // The conversion's letter ('Y', 'm', …; ':' for %:z), or 0 for text.
  char letter = 0;
  // %N's digits (%3N): 9 where none are given.
  unsigned width = 0;
  std::string text;  // for text
};

struct DateFormat {
  // Composites (%D, %F, %R, %T) come as their parts.
  std::vector<FormatPiece> pieces;
  // Where a fraction of a second goes in a form without %N: after this
  // piece, the last seconds (%S), else the value (%s); none where the form
  // writes neither.
  std::optional<std::size_t> fractionAfter;

  // Where every piece's answer has a width of its own, as in most forms
  // people write (a date and a time in numbers): the answer laid out, its
  // text in place, and the place of each conversion in it. Empty where
  // some piece has no fixed width (%A, %B, %N, %s, %Z).
  struct Slot {
    std::size_t at;
    char letter;
  };
  std::string layout;
  std::vector<Slot> slots;

  // Whether the form has the conversion `letter`.
  bool Has(char letter) const;
  // The most bytes its answer for a whole second takes.
  std::size_t Longest() const;
};

// The longest answer a form may give for a whole second: a fraction may
// add a point and kLongestFraction digits, and the line then still fits a
// converter's room for one.
inline constexpr std::size_t kLongestFormAnswer = 1000;

// Why a form cannot be used: the conversion named, as written ("%Q").
struct FormatError {
  enum class Kind {
    kUnknown,  // no such conversion
    kLineEnd,  // %n, or a line feed or CR in the form: an answer would end the line
  };
  Kind kind = Kind::kUnknown;
  std::string conversion;
};

std::variant<DateFormat, FormatError> ParseDateFormat(std::string_view text);

// Writes the date of `moment` in `zone` in the form at `out`, which has
// room for form.Longest() bytes, a point and the fraction's digits; returns
// its end, or nothing (and nothing written) where it has no local time.
char* WriteFormattedDate(const DateFormat& form, const Moment& moment,
                         const timerules::ZoneSettings& zone, char* out);

// What a form lacks to be read back into one moment; none where it names
// the moment whole (the value itself, %s, does).
enum class MissingPart {
  kYear,       // %Y, or %C and %y
  kCentury,    // %y without %C: 1901 and 2001 both fit 32 bits
  kMonth,      // %m, %b or %B, or %j
  kDay,        // %d or %e, or %j
  kHour,       // %H or %k, or %I or %l with %p
  kHalfOfDay,  // %I or %l without %p
  kMinute,     // %M
  kSecond,     // %S
};
std::optional<MissingPart> MissingForReading(const DateFormat& form);

// The length of the text at the start of `text` that has the form's shape,
// as far as `text` goes: 0 for none; nothing where more text could still
// make or lengthen one (unless `atEnd`).
std::optional<std::size_t> FormattedLengthAt(const DateFormat& form, std::string_view text,
                                             bool atEnd);

// The value of `text`, blanks at its ends left out, read in the form in
// `zone`, or why it has none: as ValueOfDateText answers for the tool's
// own forms.
DateAnswer ValueOfFormattedText(const DateFormat& form, std::string_view text,
                                const timerules::ZoneSettings& zone);

}  // namespace valuetext
