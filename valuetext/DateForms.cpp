/*
 * Turns text already matched against a form letter by letter into numbers, and recognises a date
 * cut off at its first blank. ReadForm walks form and text at one shared index, so FitOf must
 * first have found the form whole. Parts the form lacks stay untouched, which lets a date and its
 * later year fill one reading in two calls.
 */
#include "DateForms.h"

#include <array>

#include "Calendar.h"

namespace valuetext {
namespace {

// The place of the name at `text`'s start among `names`, all of one length.
template <std::size_t N>
int NameIndex(std::string_view text, const std::array<const char*, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text.starts_with(names[i])) return static_cast<int>(i);
  }
  return -1;
}

// The number a digit adds to, for a form letter that is a digit's.
int* NumberFor(char letter, FormReading& reading) {
  // The pointer leads into `reading` itself; null sends ReadForm on to names and signs.
  switch (letter) {
    case 'Y':
      return &reading.clock.year;
    case 'M':
      return &reading.clock.month;
    case 'D':
      return &reading.clock.day;
    case 'h':
      return &reading.clock.hour;
    case 'm':
      return &reading.clock.minute;
    case 's':
      return &reading.clock.second;
    case 'H':
      return &reading.offsetHours;
    case 'N':
      return &reading.offsetMinutes;
    default:
      return nullptr;
  }
}

constexpr std::size_t kNameLength = 3;

}  // namespace

bool ReadForm(std::string_view text, std::string_view form, FormReading& reading) {
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char letter = form[i];
    if (int* number = NumberFor(letter, reading); number != nullptr) {
      // A run's first digit clears the old value: "2001" under YYYY gives 2, 20, 200, 2001.
      if (i == 0 || form[i - 1] != letter) *number = 0;
      *number = *number * 10 + (text[i] - '0');
    } else if (letter == 'a' || letter == 'b') {
      if (i > 0 && form[i - 1] == letter) continue;  // the rest of the name
      const std::string_view name = text.substr(i, kNameLength);
      if (letter == 'a') {
        reading.weekday = NameIndex(name, timerules::kWeekdayNames);
        if (reading.weekday < 0) return false;
      } else {
        const int month = NameIndex(name, timerules::kMonthNames);
        if (month < 0) return false;
        // Names count from 0, the clock's months from 1: "Sep" is found at 8 and stored as 9.
        reading.clock.month = month + 1;
      }
    } else if (letter == '+') {
      reading.sign = text[i] == '-' ? -1 : 1;
    }
  }
  return true;
}

bool IsDateBeforeItsFirstBlank(std::string_view text) {
  // Cuts the forms to "YYYY-MM-DD" and "aaa".
  const auto head = [](std::string_view form) { return form.substr(0, form.find_first_of(" ?")); };
  const std::string_view numeric = head(kNumericForm);
  // FitOf accepts longer text, so the sizes must match too.
  if (text.size() == numeric.size() && FitOf(text, numeric) == FormFit::kWhole) return true;
  const std::string_view written = head(kWrittenForms[0]);
  FormReading reading;
  // Any three letters fit "aaa"; ReadForm rejects those that name no weekday.
  return text.size() == written.size() && FitOf(text, written) == FormFit::kWhole &&
         ReadForm(text, written, reading);
}

}  // namespace valuetext
