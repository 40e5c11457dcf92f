// Values and dates inside text, picked the plain way: the whole input held
// at once, each rule written out as it is said, one position at a time. The
// real filters, which read blocks and hold back almost nothing, are checked
// against it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "DateText.h"
#include "ReferenceFilter.h"
#include "Settings.h"
#include "ValueText.h"
#include "Zone.h"

namespace convert::testing {

struct ReferencePlace {
  std::uint64_t line;
  std::uint64_t field;
  friend bool operator==(const ReferencePlace&, const ReferencePlace&) = default;
};

struct ReferencePicked {
  std::string out;
  std::vector<ReferencePlace> refused;
};

inline bool RefDigit(char c) { return c >= '0' && c <= '9'; }
inline bool RefLetterOrDigit(char c) {
  return RefDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool RefJoins(char c) { return RefLetterOrDigit(c) || c == '_' || c == '.'; }
// A full-width digit, U+FF10 to U+FF19, at `at`.
inline bool RefWideDigit(const std::string& text, std::size_t at) {
  return at + 3 <= text.size() && text.compare(at, 2, "\xef\xbc") == 0 &&
         static_cast<unsigned char>(text[at + 2]) >= 0x90 &&
         static_cast<unsigned char>(text[at + 2]) <= 0x99;
}

// The line `at` is on, from 1: one more than the line ends before it.
inline std::uint64_t RefLineAt(const std::string& text, std::size_t at) {
  std::uint64_t line = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))) ++line;
  }
  return line;
}

// "[" answer "]" after the text, or the answer alone.
inline std::string RefAnswer(const std::string& picked, const std::string& answer, bool annotate) {
  return annotate ? picked + "[" + answer + "]" : answer;
}

// A number as a count of 10^-digits seconds: the whole second at or below
// it and the digits after that second, all `digits` of them.
struct RefMoment {
  std::int32_t value = 0;
  std::string fraction;
};

// The digits of a second the unit of a number of `wholeDigits` digits
// stands for; under --unit=auto, as a clock of that many digits counts:
// ten or fewer seconds, 13 (12 from 1973) milliseconds, 16 microseconds, 19
// nanoseconds, and no unit for any other count.
inline std::optional<unsigned> RefUnitDigits(const Settings& settings, std::size_t wholeDigits) {
  if (!settings.unitByDigits) return static_cast<unsigned>(settings.unit);
  for (const unsigned unit : {0U, 3U, 6U, 9U}) {
    if (wholeDigits == 10 + unit || wholeDigits == 9 + unit || (unit == 0 && wholeDigits < 9)) {
      return unit;
    }
  }
  return std::nullopt;
}

// The same for a date's value: under --unit=auto, the fraction's length
// names it where it is 3, 6 or 9 digits.
inline unsigned RefAnswerUnitDigits(const Settings& settings, const std::string& fraction) {
  if (!settings.unitByDigits) return static_cast<unsigned>(settings.unit);
  const std::size_t n = fraction.size();
  return n == 3 || n == 6 || n == 9 ? static_cast<unsigned>(n) : 0U;
}

// The moment of a sign, digits and fraction digits in the unit of
// `unitDigits`, or nothing outside 32 bits: the digits as a count of the
// smallest part, the point put back in its place, and below 0 the whole
// second under it with the rest of that second after it.
inline std::optional<RefMoment> RefMomentOf(const std::string& whole, const std::string& fraction,
                                            bool negative, unsigned unitDigits) {
  const std::size_t digits = unitDigits + fraction.size();
  std::string all = whole + fraction;
  if (all.size() < digits + 1) all.insert(0, digits + 1 - all.size(), '0');
  std::string seconds = all.substr(0, all.size() - digits);
  const std::string rest = all.substr(all.size() - digits);
  seconds.erase(0, std::min(seconds.find_first_not_of('0'), seconds.size() - 1));
  if (seconds.size() > 10) return std::nullopt;
  long long value = std::stoll(seconds);
  std::string after = rest;
  if (negative) {
    value = -value;
    if (RefHasNonZero(rest)) {
      --value;
      after = RefComplement(rest);
    }
  }
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return RefMoment{static_cast<std::int32_t>(value), after};
}

// Days from 1970-01-01 to a date of the Gregorian calendar.
inline long long RefDays(long long y, long long m, long long d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}

// The date the tool writes for a moment, or "(null)": in ISO's form, the
// offset is what the wall clock shows less the moment itself.
inline std::string RefDate(const RefMoment& moment, bool iso) {
  std::string tool = valuetext::DateTimeFieldText(moment.value);
  if (tool == "(null)") return tool;
  const std::string point = moment.fraction.empty() ? "" : "." + moment.fraction;
  if (!iso) return tool.substr(0, 19) + point + tool.substr(19);
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const int month = static_cast<int>(months.find(tool.substr(4, 3)) / 3 + 1);
  const int year = std::stoi(tool.substr(20));
  const int day = std::stoi(tool.substr(8, 2));
  const long long wall = RefDays(year, month, day) * 86400 + std::stoll(tool.substr(11, 2)) * 3600 +
                         std::stoll(tool.substr(14, 2)) * 60 + std::stoll(tool.substr(17, 2));
  const long long east = wall - moment.value;
  const long long magnitude = east < 0 ? -east : east;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%s", year, month, day,
                tool.substr(11, 8).c_str());
  char offset[32];
  std::snprintf(offset, sizeof offset, "%c%02lld:%02lld", east < 0 ? '-' : '+', magnitude / 3600,
                magnitude / 60 % 60);
  std::string date = text + point + offset;
  if (magnitude % 60 != 0)
    date += ":" + std::string(magnitude % 60 < 10 ? "0" : "") + std::to_string(magnitude % 60);
  return date;
}

// A form of one's own, split into its conversions: the composites written
// out, each piece a conversion ("%Y", "%3N", "%:z") or one character.
inline std::vector<std::string> RefFormPieces(std::string form) {
  for (const auto& [composite, parts] :
       {std::pair{"%F", "%Y-%m-%d"}, std::pair{"%T", "%H:%M:%S"}, std::pair{"%D", "%m/%d/%y"},
        std::pair{"%R", "%H:%M"}, std::pair{"%h", "%b"}}) {
    // Not the second half of "%%": a percent sign run of even length stands
    // for itself.
    for (std::size_t at = form.find(composite); at != std::string::npos;
         at = form.find(composite, at)) {
      std::size_t percents = 0;
      while (percents < at && form[at - 1 - percents] == '%') ++percents;
      if (percents % 2 == 0) {
        form.replace(at, 2, parts);
        at += std::string(parts).size();
      } else {
        at += 2;
      }
    }
  }
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < form.size();) {
    std::size_t length = 1;
    if (form[i] == '%') {
      length = 2;
      while (i + length - 1 < form.size() && RefDigit(form[i + length - 1])) ++length;
      if (form.compare(i, 3, "%:z") == 0) length = 3;
    }
    pieces.push_back(form.substr(i, length));
    i += length;
  }
  return pieces;
}

// The date of a moment in a form of one's own, or "(null)": the C
// library's strftime for each of C89's conversions, in its "C" locale's
// English, on the wall clock the tool's own form shows; the offset, the
// value and the fraction written here.
inline std::string RefFormatted(const std::string& form, const RefMoment& moment) {
  std::string tool = valuetext::DateTimeFieldText(moment.value);
  if (tool == "(null)") return tool;
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  std::tm wall{};
  wall.tm_year = std::stoi(tool.substr(20)) - 1900;
  wall.tm_mon = static_cast<int>(months.find(tool.substr(4, 3)) / 3);
  wall.tm_mday = std::stoi(tool.substr(8, 2));
  wall.tm_hour = std::stoi(tool.substr(11, 2));
  wall.tm_min = std::stoi(tool.substr(14, 2));
  wall.tm_sec = std::stoi(tool.substr(17, 2));
  const long long days = RefDays(wall.tm_year + 1900, wall.tm_mon + 1, wall.tm_mday);
  wall.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  wall.tm_yday = static_cast<int>(days - RefDays(wall.tm_year + 1900, 1, 1));
  const long long east =
      days * 86400 + wall.tm_hour * 3600LL + wall.tm_min * 60LL + wall.tm_sec - moment.value;
  const long long magnitude = east < 0 ? -east : east;
  const char sign = east < 0 ? '-' : '+';
  char hours[32];
  char minutes[32];
  std::snprintf(hours, sizeof hours, "%c%02lld", sign, magnitude / 3600);
  std::snprintf(minutes, sizeof minutes, "%02lld", magnitude / 60 % 60);
  const std::vector<std::string> pieces = RefFormPieces(form);
  // Without %N, the fraction follows the last seconds, or else the value.
  std::size_t fractionAfter = pieces.size();
  if (std::find_if(pieces.begin(), pieces.end(), [](const std::string& piece) {
        return piece.size() > 1 && piece[0] == '%' && piece.back() == 'N';
      }) == pieces.end()) {
    for (const char* seconds : {"%S", "%s"}) {
      const auto last = std::find(pieces.rbegin(), pieces.rend(), seconds);
      if (last != pieces.rend()) {
        fractionAfter = static_cast<std::size_t>(pieces.rend() - last) - 1;
        break;
      }
    }
  }
  std::string date;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const std::string& piece = pieces[k];
    if (piece.size() == 1 || piece == "%%") {
      date += piece.back();
    } else if (piece == "%t") {
      date += '\t';
    } else if (piece.back() == 'N') {
      const std::size_t width = piece.size() > 2 ? std::stoul(piece.substr(1)) : 9;
      date += moment.fraction +
              std::string(width > moment.fraction.size() ? width - moment.fraction.size() : 0, '0');
    } else if (piece == "%s") {
      date += std::to_string(moment.value);
    } else if (piece == "%Z") {
      date += hours;
      if (magnitude / 60 % 60 != 0) date += minutes;
    } else if (piece == "%z") {
      date += std::string(hours) + minutes;
    } else if (piece == "%:z") {
      date += std::string(hours) + ":" + minutes;
    } else {
      // C99's own, from C89's: Windows' C library has only those.
      const std::string c89 = piece == "%C" || piece == "%y" ? "%Y"
                              : piece == "%e"                ? "%d"
                              : piece == "%k"                ? "%H"
                              : piece == "%l"                ? "%I"
                              : piece == "%u"                ? "%w"
                                                             : piece;
      char text[64];
      std::string written(text, std::strftime(text, sizeof text, c89.c_str(), &wall));
      if (piece == "%C") written = written.substr(0, 2);
      if (piece == "%y") written = written.substr(2);
      if ((piece == "%e" || piece == "%k" || piece == "%l") && written[0] == '0') written[0] = ' ';
      if (piece == "%u" && written == "0") written = "7";
      date += written;
    }
    if (k == fractionAfter && !moment.fraction.empty()) date += "." + moment.fraction;
  }
  return date;
}

// The date of a moment in the settings' form, or "(null)".
inline std::string RefDateIn(const Settings& settings, const RefMoment& moment,
                             const std::string& form) {
  if (!form.empty()) return RefFormatted(form, moment);
  return RefDate(moment, settings.dateForm == valuetext::DateForm::kIso);
}

inline ReferencePicked ReferenceNumbers(const std::string& text, const Settings& settings,
                                        const std::string& form) {
  ReferencePicked result;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!RefDigit(text[i]) || (i > 0 && RefDigit(text[i - 1]))) {
      result.out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && RefDigit(text[end])) ++end;
    const std::string digits = text.substr(i, end - i);
    // A point and digits after it: its fraction, if few enough.
    std::size_t past = end;
    std::string fraction;
    if (end + 1 < text.size() && text[end] == '.' && RefDigit(text[end + 1])) {
      past = end + 1;
      while (past < text.size() && RefDigit(text[past])) ++past;
      fraction = text.substr(end + 1, past - end - 1);
    }
    // The sign counts where no letter or digit stands before it.
    const bool signedHere = i > 0 && (text[i - 1] == '-' || text[i - 1] == '+') &&
                            (i < 2 || !RefLetterOrDigit(text[i - 2]));
    const bool joinedBefore = !signedHere && i > 0 && RefJoins(text[i - 1]);
    const bool joinedAfter = past < text.size() && RefJoins(text[past]);
    const std::optional<unsigned> unitDigits = RefUnitDigits(settings, digits.size());
    const bool countFits = digits.size() >= settings.digits.fewest &&
                           digits.size() <= settings.digits.most && unitDigits &&
                           fraction.size() <= valuetext::kLongestFraction;
    if (joinedBefore || joinedAfter || !countFits) {
      result.out += digits;
      i = end;
      continue;
    }
    const std::size_t start = signedHere ? i - 1 : i;
    // A full-width digit touching it joins it: left, and named.
    const bool wideBefore = i >= 3 && RefWideDigit(text, i - 3);
    if (wideBefore || RefWideDigit(text, past)) {
      result.out += digits;
      if (settings.strict) result.refused.push_back({RefLineAt(text, start), 0});
      i = end;
      continue;
    }
    const std::string picked = text.substr(start, past - start);
    const std::optional<RefMoment> moment =
        RefMomentOf(digits, fraction, signedHere && text[i - 1] == '-', *unitDigits);
    // "(null)", a value with no local time in the zone, is no answer either.
    const std::string date = moment ? RefDateIn(settings, *moment, form) : "(null)";
    if (date == "(null)") {
      result.out += digits;
      if (settings.strict) result.refused.push_back({RefLineAt(text, start), 0});
      i = end;
    } else {
      if (signedHere) result.out.pop_back();  // the sign is the answer's now
      result.out += RefAnswer(picked, date, settings.annotate);
      i = past;
    }
  }
  return result;
}

// The length of an offset from UTC written right after a date that ends at
// `past`, or 0: at once after the numeric form's time, +hh:mm, +hhmm or
// +hh; after a blank, in either form, +hh:mm or +hhmm. Only a real one:
// hours to 14, or to 23 for +hh:mm after the numeric form's T, minutes
// below 60, and no letter, digit, ':' or '-' with a digit after it.
inline std::size_t RefOffsetAfter(const std::string& text, std::size_t past, bool numeric,
                                  bool afterT) {
  const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  const auto fits = [&](const std::string& form) {
    for (std::size_t k = 0; k < form.size(); ++k) {
      const char c = at(past + k);
      if (form[k] == 'D' ? !RefDigit(c) : form[k] == '+' ? c != '+' && c != '-' : c != form[k])
        return false;
    }
    return true;
  };
  std::vector<std::string> forms;
  if (numeric) forms = {"+DD:DD", "+DDDD", "+DD"};
  forms.push_back(" +DD:DD");
  forms.push_back(" +DDDD");
  for (const std::string& form : forms) {
    if (!fits(form)) continue;
    const std::size_t first = past + form.find('D');
    const int hours = (text[first] - '0') * 10 + (text[first + 1] - '0');
    const std::size_t minutesAt = text[first + 2] == ':' ? first + 3 : first + 2;
    const int minutes = form.size() - form.find('D') > 2
                            ? (text[minutesAt] - '0') * 10 + (text[minutesAt + 1] - '0')
                            : 0;
    const bool isoColon = afterT && form[0] == '+' && form.find(':') != std::string::npos;
    if (minutes >= 60 || hours > (isoColon ? 23 : 14)) continue;
    const char next = at(past + form.size());
    if (RefLetterOrDigit(next) || next == ':' ||
        (next == '-' && RefDigit(at(past + form.size() + 1))))
      continue;
    return form.size();
  }
  return 0;
}

struct RefDateSpan {
  std::size_t date = 0;
  std::size_t offset = 0;
};

// Whether the text at `at` has the letters' kinds of `form`: D a digit, A
// a letter, ? a space or a T, any other character itself.
inline bool RefFits(const std::string& text, std::size_t at, const std::string& form) {
  if (at + form.size() > text.size()) return false;
  for (std::size_t k = 0; k < form.size(); ++k) {
    const char c = text[at + k];
    const bool fits = form[k] == 'D'   ? RefDigit(c)
                      : form[k] == 'A' ? RefLetterOrDigit(c) && !RefDigit(c)
                      : form[k] == '?' ? c == ' ' || c == 'T'
                                       : c == form[k];
    if (!fits) return false;
  }
  return true;
}

// Either form of date at `at`, by its letters' kinds alone, with a
// fraction of a second after its seconds where one stands.
inline RefDateSpan RefDateShape(const std::string& text, std::size_t at) {
  for (const std::string form : {"DDDD-DD-DD?DD:DD:DD", "AAA AAA DD DD:DD:DD",
                                 "AAA AAA  D DD:DD:DD", "AAA AAA D DD:DD:DD"}) {
    if (!RefFits(text, at, form)) continue;
    const bool numeric = form[0] == 'D';
    std::size_t past = at + form.size();
    if (past + 1 < text.size() && text[past] == '.' && RefDigit(text[past + 1])) {
      std::size_t digits = 1;
      while (past + 1 + digits < text.size() && RefDigit(text[past + 1 + digits])) ++digits;
      if (digits <= valuetext::kLongestFraction) past += 1 + digits;
    }
    if (!numeric) {
      if (!RefFits(text, past, " DDDD")) continue;
      past += 5;
    }
    const std::size_t length = past - at;
    if (numeric && past < text.size() && text[past] == 'Z' &&
        (past + 1 == text.size() || !RefJoins(text[past + 1]))) {
      return {length, 1};
    }
    if (past < text.size() && RefJoins(text[past])) continue;
    return {length, RefOffsetAfter(text, past, numeric, numeric && text[at + 10] == 'T')};
  }
  return {};
}

inline ReferencePicked ReferenceDates(const std::string& text, const Settings& settings) {
  ReferencePicked result;
  std::size_t i = 0;
  while (i < text.size()) {
    const RefDateSpan span =
        (i == 0 || !RefJoins(text[i - 1])) ? RefDateShape(text, i) : RefDateSpan{};
    const std::string date = text.substr(i, span.date + span.offset);
    const valuetext::DateAnswer answer =
        span.date == 0
            ? valuetext::DateAnswer{std::nullopt, {}, valuetext::DateFault::kNotADate, 0, 0}
            : valuetext::ValueOfDateText(date, timerules::CurrentZoneSettings());
    if (span.date == 0) {
      result.out += text[i++];
      continue;
    }
    if (answer.value) {
      result.out +=
          RefAnswer(date,
                    RefNumber(*answer.value, RefFractionDigits(answer.fraction),
                              RefAnswerUnitDigits(settings, RefFractionDigits(answer.fraction))),
                    settings.annotate);
    } else {
      result.out += date;
      if (settings.strict) result.refused.push_back({RefLineAt(text, i), 0});
    }
    i += date.size();
  }
  return result;
}

// A byte-order mark at the start of `text`, taken off it, or nothing: it
// stays as it was, and is no part of the first line or field.
inline std::string RefTakeByteOrderMark(std::string& text) {
  if (!text.starts_with("\xef\xbb\xbf")) return {};
  text.erase(0, 3);
  return "\xef\xbb\xbf";
}

// A line and its end, kept.
struct RefLine {
  std::string text;
  std::string end;
};

inline std::vector<RefLine> RefLinesWithEnds(const std::string& text) {
  std::vector<RefLine> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string::npos) {
      lines.push_back({text.substr(i), ""});
      break;
    }
    const std::size_t past = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    lines.push_back({text.substr(i, end - i), text.substr(end, past - end)});
    i = past;
  }
  return lines;
}

// The moment of a number standing whole: a sign or none, digits, and a
// point and fraction digits or not; nothing where it is none, has no unit,
// or is outside 32 bits.
inline std::optional<RefMoment> RefNumberMoment(const std::string& text, const Settings& settings) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string number =
      !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
  const std::size_t point = number.find('.');
  const std::string whole = number.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
  const bool digitsOnly = !whole.empty() &&
                          whole.find_first_not_of("0123456789") == std::string::npos &&
                          fraction.find_first_not_of("0123456789") == std::string::npos &&
                          (point == std::string::npos ||
                           (!fraction.empty() && fraction.size() <= valuetext::kLongestFraction));
  const std::optional<unsigned> unitDigits = RefUnitDigits(settings, whole.size());
  if (!digitsOnly || !unitDigits) return std::nullopt;
  return RefMomentOf(whole, fraction, negative, *unitDigits);
}

// The answer for one picked field, blanks around it kept.
inline std::string RefField(const std::string& field, const Settings& settings,
                            const std::string& form, bool& refused) {
  const std::size_t first = field.find_first_not_of(" \t");
  const std::size_t last = field.find_last_not_of(" \t");
  const std::string lead = field.substr(0, std::min(first, field.size()));
  const std::string core = first == std::string::npos ? "" : field.substr(first, last - first + 1);
  const std::string trail = first == std::string::npos ? "" : field.substr(last + 1);
  std::optional<std::string> answer;
  if (settings.toValue) {
    const valuetext::DateAnswer date =
        valuetext::ValueOfDateText(core, timerules::CurrentZoneSettings());
    if (date.value) {
      const std::string fraction = RefFractionDigits(date.fraction);
      answer = RefNumber(*date.value, fraction, RefAnswerUnitDigits(settings, fraction));
    }
  } else {
    const std::optional<RefMoment> moment = RefNumberMoment(core, settings);
    if (moment) {
      answer = RefDateIn(settings, *moment, form);
      if (answer == "(null)") answer.reset();  // no local time: left as it is
    }
  }
  refused = !answer;
  return answer ? lead + RefAnswer(core, *answer, settings.annotate) + trail : field;
}

inline ReferencePicked ReferenceFields(std::string text, const Settings& settings,
                                       const std::string& form) {
  ReferencePicked result;
  result.out = RefTakeByteOrderMark(text);
  std::uint64_t number = 0;
  for (const RefLine& line : RefLinesWithEnds(text)) {
    ++number;
    std::vector<std::string> pieces;  // fields and what stands between them, in turn
    if (settings.delimiter) {
      std::size_t from = 0;
      for (;;) {
        const std::size_t at = line.text.find(*settings.delimiter, from);
        pieces.push_back(line.text.substr(from, at - from));
        if (at == std::string::npos) break;
        pieces.push_back(std::string(1, *settings.delimiter));
        from = at + 1;
      }
      if (line.text.empty()) pieces.clear();  // an empty line has no fields
    } else {
      // Blanks first (perhaps none), then a field, then blanks, …
      std::size_t from = 0;
      while (from <= line.text.size()) {
        std::size_t fieldAt = line.text.find_first_not_of(" \t", from);
        if (fieldAt == std::string::npos) fieldAt = line.text.size();
        pieces.push_back(line.text.substr(from, fieldAt - from));
        if (fieldAt == line.text.size()) break;
        std::size_t blankAt = line.text.find_first_of(" \t", fieldAt);
        if (blankAt == std::string::npos) blankAt = line.text.size();
        pieces.push_back(line.text.substr(fieldAt, blankAt - fieldAt));
        from = blankAt;
      }
    }
    const std::size_t firstField = settings.delimiter ? 0 : 1;
    std::uint64_t field = 0;
    std::size_t listAt = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      if (k < firstField || (k - firstField) % 2 != 0) {
        result.out += pieces[k];
        continue;
      }
      ++field;
      if (!settings.fields.Picks(field, listAt)) {
        result.out += pieces[k];
        continue;
      }
      bool refused = false;
      result.out += RefField(pieces[k], settings, form, refused);
      if (refused && settings.strict) result.refused.push_back({number, field});
    }
    result.out += line.end;
  }
  return result;
}

// Values and dates in text or fields (lines of JSON: ReferenceJson.h).
// `form`: the text of the settings' form of one's own, where they have one;
// the reference writes dates in it, and reads none back.
inline ReferencePicked ReferencePick(const std::string& text, const Settings& settings,
                                     const std::string& form = "") {
  if (settings.mode == Mode::kFields) return ReferenceFields(text, settings, form);
  return settings.toValue ? ReferenceDates(text, settings) : ReferenceNumbers(text, settings, form);
}

}  // namespace convert::testing
