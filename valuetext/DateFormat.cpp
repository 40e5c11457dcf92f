#include "DateFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "Blanks.h"
#include "Calendar.h"
#include "Clock.h"
#include "Digits.h"
#include "LocalTime.h"
#include "ValueText.h"

namespace valuetext {
namespace {

using timerules::IsAsciiDigit;

constexpr std::array<const char*, timerules::kDaysPerWeek> kFullWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, timerules::kMonthsPerYear> kFullMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The conversions a form may hold, each but %N without a width, and what
// each composite stands for.
constexpr std::string_view kConversions = "aAbBCdeHIjklmMpSuwyYzZNs";
struct Composite {
  char letter;
  std::string_view parts;
};
constexpr Composite kComposites[] = {
    {'D', "%m/%d/%y"}, {'F', "%Y-%m-%d"}, {'R', "%H:%M"}, {'T', "%H:%M:%S"}, {'h', "%b"}};

constexpr unsigned kFullFractionDigits = 9;  // %N without a width, as GNU date writes it

void AddText(std::vector<FormatPiece>& pieces, std::string_view text) {
  if (pieces.empty() || pieces.back().letter != 0) pieces.push_back({0, 0, {}});
  pieces.back().text += text;
}

// Seconds east of UTC of the zone's clock at a local time.
std::int32_t EastAt(const timerules::ZoneSettings& zone, const timerules::LocalTime& time) {
  return -zone.offset + (time.daylight != 0 ? timerules::kSecondsPerHour : 0);
}

char* PutDigits(char* out, unsigned value, int digits, char pad = '0') {
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  if (pad != '0') {
    for (int i = 0; i < digits - 1 && out[i] == '0'; ++i) out[i] = pad;
  }
  return out + digits;
}

// Two digits, as most conversions write: the form's every date has several.
char* PutTwoDigits(char* out, unsigned value) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
  return out + 2;
}

char* PutText(char* out, std::string_view text) {
  // Most of a form's own text is a byte or two between conversions, where
  // a call of memcpy would cost more than the copy.
  if (text.size() <= 4) {
    for (const char c : text) *out++ = c;
    return out;
  }
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// +hhmm, +hh:mm where `colon`, or +hh where `hoursAlone` and the minutes
// are 0.
char* PutOffset(char* out, std::int32_t east, bool colon, bool hoursAlone) {
  *out++ = east < 0 ? '-' : '+';
  const auto magnitude = static_cast<unsigned>(east < 0 ? -std::int64_t{east} : east);
  const unsigned minutes = magnitude / timerules::kSecondsPerMinute % timerules::kMinutesPerHour;
  out = PutDigits(out, magnitude / timerules::kSecondsPerHour, 2);
  if (hoursAlone && minutes == 0) return out;
  if (colon) *out++ = ':';
  return PutDigits(out, minutes, 2);
}

// At least `width` digits of the fraction, all of its own where it has more.
char* PutFractionDigits(char* out, const Fraction& fraction, unsigned width) {
  const unsigned shown = std::max(width, fraction.digits);
  std::uint32_t rest = fraction.nanoseconds;
  char nine[kMostFractionDigits];
  for (unsigned i = kMostFractionDigits; i > 0; --i) {
    nine[i - 1] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  const unsigned counted = std::min(shown, kMostFractionDigits);
  out = PutText(out, std::string_view(nine, counted));
  if (shown > kMostFractionDigits || !fraction.beyond.empty()) {
    out = PutBeyondDigits(out, fraction, false);
  }
  return out;
}

// A point and the fraction's own digits, where it has any.
char* PutPointAndFraction(char* out, const Fraction& fraction) {
  if (fraction.digits == 0) return out;
  *out++ = '.';
  return PutFractionDigits(out, fraction, 0);
}

// The longest answer of one piece, a fraction left out.
std::size_t LongestOf(const FormatPiece& piece) {
  switch (piece.letter) {
    case 0:
      return piece.text.size();
    case 'A':
    case 'B':
      return 9;  // "Wednesday", "September"
    case 'N':
      return piece.width;
    case 's':
      return 11;  // "-2147483648"
    case 'z':
    case 'Z':
      return 5;
    case ':':
      return 6;
    case 'Y':
      return 4;
    case 'a':
    case 'b':
    case 'j':
      return 3;
    case 'u':
    case 'w':
      return 1;
    default:
      return 2;
  }
}

// Whether a conversion's answer is always as long: the form's place for
// each is then known before any date is written.
bool HasFixedWidth(char letter) {
  return std::string_view("CdeHIjklmMSuwyYabpz:").find(letter) != std::string_view::npos;
}

// The form's layout, where every piece has a fixed width: its text in
// place, and where each conversion goes.
void LayOut(DateFormat& form) {
  std::string layout;
  std::vector<DateFormat::Slot> slots;
  for (const FormatPiece& piece : form.pieces) {
    if (piece.letter == 0) {
      layout += piece.text;
      continue;
    }
    if (!HasFixedWidth(piece.letter)) return;
    slots.push_back({layout.size(), piece.letter});
    layout.append(LongestOf(piece), ' ');
  }
  form.layout = std::move(layout);
  form.slots = std::move(slots);
}

}  // namespace

bool DateFormat::Has(char letter) const {
  return std::any_of(pieces.begin(), pieces.end(),
                     [letter](const FormatPiece& piece) { return piece.letter == letter; });
}

std::size_t DateFormat::Longest() const {
  std::size_t longest = 0;
  for (const FormatPiece& piece : pieces) longest += LongestOf(piece);
  return longest;
}

std::variant<DateFormat, FormatError> ParseDateFormat(std::string_view text) {
  DateFormat form;
  // The composites' parts, then the rest of the form.
  std::vector<std::string_view> pending{text};
  while (!pending.empty()) {
    std::string_view& rest = pending.back();
    if (rest.empty()) {
      pending.pop_back();
      continue;
    }
    const char c = rest.front();
    if (c == '\n' || c == '\r') {
      return FormatError{FormatError::Kind::kLineEnd, c == '\n' ? "\\n" : "\\r"};
    }
    if (c != '%') {
      const std::size_t run = std::min(rest.find_first_of("%\n\r"), rest.size());
      AddText(form.pieces, rest.substr(0, run));
      rest.remove_prefix(run);
      continue;
    }
    // A conversion: %, a width for %N, a colon for %:z, the letter.
    std::size_t at = 1;
    unsigned width = 0;
    bool widthGiven = false;
    while (at < rest.size() && IsAsciiDigit(rest[at]) && at < 3) {
      width = width * 10 + static_cast<unsigned>(rest[at] - '0');
      widthGiven = true;
      ++at;
    }
    const bool colon = !widthGiven && at < rest.size() && rest[at] == ':';
    if (colon) ++at;
    const std::string conversion(rest.substr(0, std::min(at + 1, rest.size())));
    if (at == rest.size()) return FormatError{FormatError::Kind::kUnknown, conversion};
    const char letter = rest[at];
    rest.remove_prefix(at + 1);
    if (letter == 'n' && !widthGiven && !colon) {
      return FormatError{FormatError::Kind::kLineEnd, conversion};
    }
    if (colon) {
      if (letter != 'z') return FormatError{FormatError::Kind::kUnknown, conversion};
      form.pieces.push_back({':', 0, {}});
      continue;
    }
    if (widthGiven) {
      if (letter != 'N' || width < 1 || width > kMostFractionDigits) {
        return FormatError{FormatError::Kind::kUnknown, conversion};
      }
      form.pieces.push_back({'N', width, {}});
      continue;
    }
    if (letter == '%') {
      AddText(form.pieces, "%");
    } else if (letter == 't') {
      AddText(form.pieces, "\t");
    } else if (const auto* composite =
                   std::find_if(std::begin(kComposites), std::end(kComposites),
                                [letter](const Composite& c) { return c.letter == letter; });
               composite != std::end(kComposites)) {
      // Its parts come next, then what is left of this text.
      pending.push_back(composite->parts);
    } else if (kConversions.find(letter) != std::string_view::npos) {
      form.pieces.push_back({letter, letter == 'N' ? kFullFractionDigits : 0, {}});
    } else {
      return FormatError{FormatError::Kind::kUnknown, conversion};
    }
  }
  if (!form.Has('N')) {
    for (const char seconds : {'S', 's'}) {
      for (std::size_t i = form.pieces.size(); i > 0; --i) {
        if (form.pieces[i - 1].letter == seconds) {
          form.fractionAfter = i - 1;
          break;
        }
      }
      if (form.fractionAfter) break;
    }
  }
  LayOut(form);
  return form;
}

namespace {

// A moment's local time, as the conversions write it: worked out once a
// date, not once a conversion.
struct Wall {
  explicit Wall(const timerules::LocalTime& local, std::int32_t eastOfUtc)
      : time(local),
        year(local.year + timerules::kYearBase),
        hour12(local.hour % 12 == 0 ? 12 : local.hour % 12),
        east(eastOfUtc) {}
  timerules::LocalTime time;
  int year;
  int hour12;
  std::int32_t east;  // the clock's offset east of UTC
};

// Always inlined where speed counts: a call for each conversion cost more
// than its writing, a fifth of the whole run's time. Not in the page,
// whose modules are made as small as they can be.
#if defined(__EMSCRIPTEN__)
#define HORVANDE_INLINED inline
#else
#define HORVANDE_INLINED [[gnu::always_inline]] inline
#endif

// Writes a conversion's answer at `out`: any but %N and %s, which the
// moment itself gives.
HORVANDE_INLINED char* PutConversion(char letter, const Wall& wall, char* out) {
  const timerules::LocalTime& time = wall.time;
  const int year = wall.year;
  const int hour12 = wall.hour12;
  const std::int32_t east = wall.east;
  switch (letter) {
    case 'a':
      return PutText(out, timerules::kWeekdayNames[static_cast<std::size_t>(time.weekday)]);
    case 'A':
      return PutText(out, kFullWeekdayNames[static_cast<std::size_t>(time.weekday)]);
    case 'b':
      return PutText(out, timerules::kMonthNames[static_cast<std::size_t>(time.month)]);
    case 'B':
      return PutText(out, kFullMonthNames[static_cast<std::size_t>(time.month)]);
    case 'C':
      return PutDigits(out, static_cast<unsigned>(year / 100), 2);
    case 'd':
      return PutTwoDigits(out, static_cast<unsigned>(time.dayOfMonth));
    case 'e':
      return PutDigits(out, static_cast<unsigned>(time.dayOfMonth), 2, ' ');
    case 'H':
      return PutTwoDigits(out, static_cast<unsigned>(time.hour));
    case 'I':
      return PutTwoDigits(out, static_cast<unsigned>(hour12));
    case 'j':
      return PutDigits(out, static_cast<unsigned>(time.dayOfYear + 1), 3);
    case 'k':
      return PutDigits(out, static_cast<unsigned>(time.hour), 2, ' ');
    case 'l':
      return PutDigits(out, static_cast<unsigned>(hour12), 2, ' ');
    case 'm':
      return PutTwoDigits(out, static_cast<unsigned>(time.month + 1));
    case 'M':
      return PutTwoDigits(out, static_cast<unsigned>(time.minute));
    case 'p':
      return PutText(out, time.hour < 12 ? "AM" : "PM");
    case 'S':
      return PutTwoDigits(out, static_cast<unsigned>(time.second));
    case 'u':
      return PutDigits(out, static_cast<unsigned>(time.weekday == 0 ? 7 : time.weekday), 1);
    case 'w':
      return PutDigits(out, static_cast<unsigned>(time.weekday), 1);
    case 'y':
      return PutDigits(out, static_cast<unsigned>(year % 100), 2);
    case 'Y':
      return PutDigits(out, static_cast<unsigned>(year), 4);
    case 'z':
      return PutOffset(out, east, false, false);
    case ':':
      return PutOffset(out, east, true, false);
    case 'Z':
      // The tool's zones carry no names of their own: the clock's offset
      // stands for one, as strftime writes it for such zones ("+09").
      return PutOffset(out, east, false, true);
    default:
      return out;
  }
}

}  // namespace

char* WriteFormattedDate(const DateFormat& form, const Moment& moment,
                         const timerules::ZoneSettings& zone, char* out) {
  const std::optional<timerules::LocalTime> time = timerules::ValueToLocalTime(moment.value, zone);
  if (!time) return nullptr;
  const Wall wall(*time, EastAt(zone, *time));
  const std::size_t count = form.pieces.size();
  const std::size_t fractionAfter = form.fractionAfter.value_or(count);
  // A form of fixed widths, with no fraction to put inside it: laid out
  // whole, then each conversion written in its place.
  if (!form.layout.empty() && (moment.fraction.digits == 0 || fractionAfter + 1 == count)) {
    form.layout.copy(out, form.layout.size());
    for (const DateFormat::Slot& slot : form.slots) PutConversion(slot.letter, wall, out + slot.at);
    return PutPointAndFraction(out + form.layout.size(), moment.fraction);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const FormatPiece& piece = form.pieces[i];
    switch (piece.letter) {
      case 0:
        out = PutText(out, piece.text);
        break;
      case 'N':
        out = PutFractionDigits(out, moment.fraction, piece.width);
        break;
      case 's':
        if (fractionAfter == i) {
          // The value as it came, its fraction and a sign before 1970
          // counting back with it (-1.25).
          out = WriteMomentTo(out, moment, Unit::kSeconds);
          continue;
        }
        out = WriteValueTo(out, moment.value);
        break;
      default:
        out = PutConversion(piece.letter, wall, out);
        break;
    }
    if (fractionAfter == i) out = PutPointAndFraction(out, moment.fraction);
  }
  return out;
}

std::optional<MissingPart> MissingForReading(const DateFormat& form) {
  if (form.Has('s')) return std::nullopt;  // the value itself
  const auto any = [&form](std::string_view letters) {
    return std::any_of(letters.begin(), letters.end(),
                       [&form](char letter) { return form.Has(letter); });
  };
  if (!form.Has('Y')) {
    if (form.Has('y') && !form.Has('C')) return MissingPart::kCentury;
    if (!form.Has('y') || !form.Has('C')) return MissingPart::kYear;
  }
  if (!form.Has('j')) {
    if (!any("mbB")) return MissingPart::kMonth;
    if (!any("de")) return MissingPart::kDay;
  }
  if (!any("Hk")) {
    if (!any("Il")) return MissingPart::kHour;
    if (!form.Has('p')) return MissingPart::kHalfOfDay;
  }
  if (!form.Has('M')) return MissingPart::kMinute;
  if (!form.Has('S')) return MissingPart::kSecond;
  return std::nullopt;
}

namespace {

// What a form's conversions read, each where the form has it.
struct FormatReading {
  std::optional<int> year, century, yearOfCentury, month, day, dayOfYear, hour, hour12, minute,
      second, weekday;
  std::optional<bool> pm;
  std::optional<std::int32_t> east;
  std::string_view valueText;  // %s's sign and digits
  std::string_view fraction;   // its digits, after %N or the point
};

// Reads a text left to right against the form's pieces. Each step matches
// and moves on, or fails; `short_` tells that the text ended before the
// form did, where more text could have matched.
class FormatScanner {
 public:
  FormatScanner(std::string_view text, bool atEnd) : text_(text), atEnd_(atEnd) {}

  bool Digits(std::size_t count, std::optional<int>& number, bool padded = false) {
    if (!Have(count)) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char c = text_[at_ + i];
      if (padded && i + 1 < count && c == ' ' && value == 0) continue;
      if (!IsAsciiDigit(c)) return false;
      value = value * 10 + (c - '0');
    }
    at_ += count;
    number = value;
    return true;
  }

  bool Text(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!Have(i + 1)) return false;
      if (text_[at_ + i] != text[i]) return false;
    }
    at_ += text.size();
    return true;
  }

  template <std::size_t N>
  bool Name(const std::array<const char*, N>& names, std::optional<int>& index) {
    bool ranShort = false;
    for (std::size_t i = 0; i < N; ++i) {
      const std::string_view name(names[i]);
      const std::string_view here = text_.substr(at_, name.size());
      if (here == name) {
        at_ += name.size();
        index = static_cast<int>(i);
        return true;
      }
      if (here.size() < name.size() && name.starts_with(here)) ranShort = true;
    }
    if (ranShort && !atEnd_) short_ = true;
    return false;
  }

  // Digits as many as there are, at least one and at most `most`.
  bool DigitRun(std::size_t most, std::string_view& digits) {
    std::size_t count = 0;
    while (at_ + count < text_.size() && IsAsciiDigit(text_[at_ + count])) {
      if (++count > most) return false;
    }
    if (at_ + count == text_.size() && !atEnd_) {
      short_ = true;  // more digits may follow
      return false;
    }
    if (count == 0) return false;
    digits = text_.substr(at_, count);
    at_ += count;
    return true;
  }

  bool Offset(bool colon, bool hoursAlone, std::optional<std::int32_t>& east) {
    if (!Have(1)) return false;
    const char sign = text_[at_];
    if (sign != '+' && sign != '-') return false;
    ++at_;
    std::optional<int> hours;
    std::optional<int> minutes = 0;
    if (!Digits(2, hours)) return false;
    if (hoursAlone) {
      // "+09", or "+0530" where the minutes are not 0.
      if (at_ + 2 <= text_.size() && IsAsciiDigit(text_[at_]) && IsAsciiDigit(text_[at_ + 1])) {
        Digits(2, minutes);
      } else if (at_ + 1 >= text_.size() && !atEnd_) {
        short_ = true;
        return false;
      }
    } else {
      if (colon && !Text(":")) return false;
      if (!Digits(2, minutes)) return false;
    }
    if (*minutes >= timerules::kMinutesPerHour) return false;
    const std::int32_t magnitude =
        *hours * timerules::kSecondsPerHour + *minutes * timerules::kSecondsPerMinute;
    east = sign == '-' ? -magnitude : magnitude;
    return true;
  }

  // A point and fraction digits, if a point comes next.
  bool PointAndFraction(std::string_view& fraction) {
    if (at_ == text_.size()) {
      if (!atEnd_) short_ = true;
      return !short_;
    }
    if (text_[at_] != '.') return true;
    ++at_;
    return DigitRun(kLongestFraction, fraction);
  }

  std::size_t At() const { return at_; }
  bool Short() const { return short_; }

 private:
  // Whether `count` more characters are there; where not, the text ran
  // short if more may come.
  bool Have(std::size_t count) {
    if (at_ + count <= text_.size()) return true;
    if (!atEnd_) short_ = true;
    return false;
  }

  std::string_view text_;
  bool atEnd_;
  std::size_t at_ = 0;
  bool short_ = false;
};

bool ReadPiece(FormatScanner& scan, const FormatPiece& piece, FormatReading& read) {
  switch (piece.letter) {
    case 0:
      return scan.Text(piece.text);
    case 'a':
      return scan.Name(timerules::kWeekdayNames, read.weekday);
    case 'A':
      return scan.Name(kFullWeekdayNames, read.weekday);
    case 'b':
      if (!scan.Name(timerules::kMonthNames, read.month)) return false;
      read.month = *read.month + 1;
      return true;
    case 'B':
      if (!scan.Name(kFullMonthNames, read.month)) return false;
      read.month = *read.month + 1;
      return true;
    case 'C':
      return scan.Digits(2, read.century);
    case 'd':
      return scan.Digits(2, read.day);
    case 'e':
      return scan.Digits(2, read.day, true);
    case 'H':
      return scan.Digits(2, read.hour);
    case 'k':
      return scan.Digits(2, read.hour, true);
    case 'I':
      return scan.Digits(2, read.hour12);
    case 'l':
      return scan.Digits(2, read.hour12, true);
    case 'j':
      return scan.Digits(3, read.dayOfYear);
    case 'm':
      return scan.Digits(2, read.month);
    case 'M':
      return scan.Digits(2, read.minute);
    case 'p': {
      if (scan.Text("AM")) {
        read.pm = false;
        return true;
      }
      if (scan.Short()) return false;
      if (!scan.Text("PM")) return false;
      read.pm = true;
      return true;
    }
    case 'S':
      return scan.Digits(2, read.second);
    case 'u': {
      std::optional<int> day;
      if (!scan.Digits(1, day) || *day < 1 || *day > 7) return false;
      read.weekday = *day % 7;
      return true;
    }
    case 'w':
      if (!scan.Digits(1, read.weekday)) return false;
      return *read.weekday <= 6;
    case 'y':
      return scan.Digits(2, read.yearOfCentury);
    case 'Y':
      return scan.Digits(4, read.year);
    case 'z':
      return scan.Offset(false, false, read.east);
    case ':':
      return scan.Offset(true, false, read.east);
    case 'Z':
      return scan.Offset(false, true, read.east);
    case 'N':
      return scan.DigitRun(kLongestFraction, read.fraction);
    case 's': {
      std::string_view digits;
      const bool negative = scan.Text("-");
      if (scan.Short() || !scan.DigitRun(10, digits)) return false;
      read.valueText =
          std::string_view(digits.data() - (negative ? 1 : 0), digits.size() + (negative ? 1 : 0));
      return true;
    }
    default:
      return false;
  }
}

// Reads `text` against the form; its length, 0 where it does not match,
// nothing where it ran short.
std::optional<std::size_t> ReadFormatted(const DateFormat& form, std::string_view text, bool atEnd,
                                         FormatReading& read) {
  FormatScanner scan(text, atEnd);
  for (std::size_t i = 0; i < form.pieces.size(); ++i) {
    if (!ReadPiece(scan, form.pieces[i], read) ||
        (form.fractionAfter == i && !scan.PointAndFraction(read.fraction))) {
      if (scan.Short()) return std::nullopt;
      return 0;
    }
  }
  return scan.At();
}

// The fraction of `digits` as a date's reading keeps it.
std::optional<Fraction> FractionOf(std::string_view digits) {
  const std::optional<Moment> moment = MomentOfDigits("0", digits, false, Unit::kSeconds);
  if (!moment) return std::nullopt;
  return moment->fraction;
}

}  // namespace

std::optional<std::size_t> FormattedLengthAt(const DateFormat& form, std::string_view text,
                                             bool atEnd) {
  FormatReading read;
  return ReadFormatted(form, text, atEnd, read);
}

DateAnswer ValueOfFormattedText(const DateFormat& form, std::string_view text,
                                const timerules::ZoneSettings& zone) {
  FormatReading read;
  const auto readsWhole = [&form, &read](std::string_view whole) {
    read = {};
    const std::optional<std::size_t> length = ReadFormatted(form, whole, true, read);
    return length && *length != 0 && *length == whole.size();
  };
  // Blanks at its ends are no part of it, unless the form's own are (" 9"
  // of %e, a blank it ends in).
  if (!readsWhole(text)) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (!readsWhole(text)) {
      while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
      if (!readsWhole(text)) return {std::nullopt, {}, DateFault::kNotADate};
    }
  }
  if (!read.valueText.empty()) {
    // The value itself, and its fraction.
    const bool negative = read.valueText.front() == '-';
    const std::optional<Moment> moment = MomentOfDigits(read.valueText.substr(negative ? 1 : 0),
                                                        read.fraction, negative, Unit::kSeconds);
    if (!moment) return {std::nullopt, {}, DateFault::kBeyondRange};
    return {moment->value, moment->fraction, DateFault::kNone};
  }
  DateReading reading;
  timerules::ClockReading& clock = reading.clock;
  clock.year = read.year ? *read.year : *read.century * 100 + *read.yearOfCentury;
  if (read.month && read.day) {
    clock.month = *read.month;
    clock.day = *read.day;
  } else {
    // The day of the year: its month and day in that year's calendar.
    const int dayOfYear = *read.dayOfYear - 1;
    const bool leap = timerules::IsLeapYear(clock.year);
    if (dayOfYear < 0 || dayOfYear >= timerules::DaysBeforeMonth(timerules::kMonthsPerYear, leap)) {
      return {std::nullopt, {}, DateFault::kNoSuchDate};
    }
    const timerules::MonthAndDay date = timerules::MonthAndDayOfYear(dayOfYear, leap);
    clock.month = date.month + 1;
    clock.day = date.dayOfMonth;
  }
  if (read.hour) {
    clock.hour = *read.hour;
  } else {
    if (*read.hour12 < 1 || *read.hour12 > 12) return {std::nullopt, {}, DateFault::kNoSuchDate};
    clock.hour = *read.hour12 % 12 + (*read.pm ? 12 : 0);
  }
  clock.minute = *read.minute;
  clock.second = *read.second;
  if (!read.fraction.empty()) {
    const std::optional<Fraction> fraction = FractionOf(read.fraction);
    if (!fraction) return {std::nullopt, {}, DateFault::kNotADate};
    reading.fraction = *fraction;
  }
  reading.weekday = read.weekday;
  reading.east = read.east;
  return ValueOfDateReading(reading, zone);
}

}  // namespace valuetext
