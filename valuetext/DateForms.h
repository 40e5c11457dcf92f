// The forms a date is read in, described once, letter for letter: the
// reader of a whole date text (DateText.h) follows them, and so does the
// converter when it looks for dates standing in other text, so that what
// it finds is what the reader reads.
//
// A form's letters: Y, M, D, h, m, s a digit of the year, month, day, hour,
// minute or second; a, b a letter of a weekday's or a month's name
// ("Sun", "Sep"); ? a space or a T; + a sign; H, N a digit of an offset's
// hours or minutes; any other character itself.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "Clock.h"
#include "Digits.h"
#include "Moment.h"

namespace valuetext {

// "2001-09-09 10:46:40", or with a T for the space.
inline constexpr std::string_view kNumericForm = "YYYY-MM-DD?hh:mm:ss";
// Where the numeric form has its space or T.
inline constexpr std::size_t kTimeSeparatorAt = kNumericForm.find('?');
// "Sun Sep 09 10:46:40 2001", the date-time field's own form, with the day
// padded with a blank, as ctime writes it, or not at all, as git does.
// The year follows the seconds' fraction.
inline constexpr std::string_view kWrittenForms[] = {"aaa bbb DD hh:mm:ss", "aaa bbb  D hh:mm:ss",
                                                     "aaa bbb D hh:mm:ss"};
inline constexpr std::string_view kWrittenYear = " YYYY";
// An offset from UTC attached to the numeric form's time
// ("2001-09-09T10:46:40+09:00"), and one after a blank, in either form
// ("2001-09-09 10:46:40 +0900", as git writes dates). Z for UTC may also
// follow the numeric form's time.
inline constexpr std::string_view kAttachedOffsets[] = {"+HH:NN", "+HHNN", "+HH"};
inline constexpr std::string_view kOffsetsAfterBlank[] = {" +HH:NN", " +HHNN"};
// A fraction of the seconds is a point and 1 to kLongestFraction digits.

// The longest text either form may be: the written form with the longest
// fraction, its year and an offset after a blank.
inline constexpr std::size_t kLongestDateText =
    std::max(kWrittenForms[0].size() + 1 + kLongestFraction + kWrittenYear.size() +
                 kOffsetsAfterBlank[0].size(),
             kNumericForm.size() + 1 + kLongestFraction + kOffsetsAfterBlank[0].size());

// Whether `c` may stand where a form has `letter`.
constexpr bool FitsFormLetter(char c, char letter) {
  switch (letter) {
    case 'Y':
    case 'M':
    case 'D':
    case 'h':
    case 'm':
    case 's':
    case 'H':
    case 'N':
      return timerules::IsAsciiDigit(c);
    case 'a':
    case 'b':
      return timerules::IsAsciiLetter(c);
    case '?':
      return c == ' ' || c == 'T';
    case '+':
      return c == '+' || c == '-';
    default:
      return c == letter;
  }
}

enum class FormFit {
  kNone,  // the text leaves the form
  kPart,  // the text, all of it, begins the form
  kWhole  // the text begins with the whole form
};

// How the start of `text` fits `form`, as far as the text goes.
constexpr FormFit FitOf(std::string_view text, std::string_view form) {
  const std::size_t length = std::min(text.size(), form.size());
  for (std::size_t i = 0; i < length; ++i) {
    if (!FitsFormLetter(text[i], form[i])) return FormFit::kNone;
  }
  return length == form.size() ? FormFit::kWhole : FormFit::kPart;
}

// What a form's letters read as.
struct FormReading {
  timerules::ClockReading clock;  // the month from 1
  int weekday = 0;                // 0 = Sunday
  int sign = 1;
  int offsetHours = 0;
  int offsetMinutes = 0;
};

// Reads the start of `text`, which FitOf finds whole for `form`, into
// `reading`'s parts that the form has; false where a name is no name.
bool ReadForm(std::string_view text, std::string_view form, FormReading& reading);

// The first of `forms` that the start of `text` fits whole, or an empty form.
template <std::size_t N>
constexpr std::string_view FirstWholeFit(std::string_view text,
                                         const std::string_view (&forms)[N]) {
  for (const std::string_view form : forms) {
    if (FitOf(text, form) == FormFit::kWhole) return form;
  }
  return {};
}

// Whether `text` is what a date of either form has before its first blank:
// "2001-09-09" or "Sun". Blanks part a line's fields, so a field that holds
// it alone is a date parted.
bool IsDateBeforeItsFirstBlank(std::string_view text);

}  // namespace valuetext
