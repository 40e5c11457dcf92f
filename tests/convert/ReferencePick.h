// Values and dates inside text, picked the plain way: the whole input held
// at once, each rule written out as it is said, one position at a time. The
// real filters, which read blocks and hold back almost nothing, are checked
// against it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DateText.h"
#include "ReferenceFilter.h"
#include "TextFilter.h"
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

// The value of a sign and digits, or nothing outside 32 bits.
inline std::optional<std::int32_t> RefValue(const std::string& digits, bool negative) {
  const std::string significant =
      digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
  if (significant.size() > 10) return std::nullopt;
  const long long magnitude = significant.empty() ? 0 : std::stoll(significant);
  if (magnitude > 2147483647LL + (negative ? 1 : 0)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

inline ReferencePicked ReferenceNumbers(const std::string& text, const PickSettings& settings) {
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
    // The sign counts where no letter or digit stands before it.
    const bool signedHere = i > 0 && (text[i - 1] == '-' || text[i - 1] == '+') &&
                            (i < 2 || !RefLetterOrDigit(text[i - 2]));
    const bool joinedBefore = !signedHere && i > 0 && RefJoins(text[i - 1]);
    const bool joinedAfter = end < text.size() && RefJoins(text[end]);
    const bool countFits =
        digits.size() >= settings.digits.fewest && digits.size() <= settings.digits.most;
    if (joinedBefore || joinedAfter || !countFits) {
      result.out += digits;
      i = end;
      continue;
    }
    const std::size_t start = signedHere ? i - 1 : i;
    const std::string picked = text.substr(start, end - start);
    const std::optional<std::int32_t> value = RefValue(digits, signedHere && text[i - 1] == '-');
    // "(null)", a value with no local time in the zone, is no answer either.
    const std::string date = value ? valuetext::DateTimeFieldText(*value) : "(null)";
    if (date == "(null)") {
      result.out += digits;
      if (settings.strict) result.refused.push_back({RefLineAt(text, start), 0});
    } else {
      if (signedHere) result.out.pop_back();  // the sign is the answer's now
      result.out += RefAnswer(picked, date, settings.annotate);
    }
    i = end;
  }
  return result;
}

// The length of an offset from UTC written right after a date that ends at
// `past`, or 0: a sign and a digit at once after the numeric form, with the
// digits and colons after them, up to "+hh:mm"; or a blank and +hhmm or
// +hh:mm with no digit after them.
inline std::size_t RefOffsetAfter(const std::string& text, std::size_t past, bool numeric) {
  const auto sign = [&](std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-');
  };
  const auto digit = [&](std::size_t at) { return at < text.size() && RefDigit(text[at]); };
  if (numeric && sign(past) && digit(past + 1)) {
    std::size_t length = 2;
    while (length < 6 &&
           (digit(past + length) || (past + length < text.size() && text[past + length] == ':'))) {
      ++length;
    }
    return length;
  }
  if (past >= text.size() || text[past] != ' ' || !sign(past + 1)) return 0;
  if (digit(past + 2) && digit(past + 3) && past + 4 < text.size() && text[past + 4] == ':' &&
      digit(past + 5) && digit(past + 6) && !digit(past + 7)) {
    return 7;
  }
  if (digit(past + 2) && digit(past + 3) && digit(past + 4) && digit(past + 5) &&
      !digit(past + 6)) {
    return 6;
  }
  return 0;
}

struct RefDateSpan {
  std::size_t date = 0;
  std::size_t offset = 0;
};

// Either form of date at `at`, by its letters' kinds alone.
inline RefDateSpan RefDateShape(const std::string& text, std::size_t at) {
  for (const std::string form : {"DDDD-DD-DD?DD:DD:DD", "AAA AAA DD DD:DD:DD DDDD"}) {
    if (at + form.size() > text.size()) continue;
    bool fits = true;
    for (std::size_t k = 0; k < form.size() && fits; ++k) {
      const char c = text[at + k];
      switch (form[k]) {
        case 'D':
          fits = RefDigit(c);
          break;
        case 'A':
          fits = RefLetterOrDigit(c) && !RefDigit(c);
          break;
        case '?':
          fits = c == ' ' || c == 'T';
          break;
        default:
          fits = c == form[k];
      }
    }
    if (!fits) continue;
    const std::size_t past = at + form.size();
    if (past < text.size() && RefJoins(text[past])) continue;
    return {form.size(), RefOffsetAfter(text, past, form[0] == 'D')};
  }
  return {};
}

inline ReferencePicked ReferenceDates(const std::string& text, const PickSettings& settings) {
  ReferencePicked result;
  std::size_t i = 0;
  while (i < text.size()) {
    const RefDateSpan span =
        (i == 0 || !RefJoins(text[i - 1])) ? RefDateShape(text, i) : RefDateSpan{};
    const valuetext::DateAnswer answer =
        span.date == 0 ? valuetext::DateAnswer{std::nullopt, valuetext::DateFault::kNotADate, 0, 0}
                       : valuetext::ValueOfDateText(text.substr(i, span.date),
                                                    timerules::CurrentZoneSettings());
    if (answer.fault == valuetext::DateFault::kNotADate) {
      result.out += text[i++];
      continue;
    }
    const std::string date = text.substr(i, span.date + span.offset);
    if (answer.value && span.offset == 0) {
      result.out += RefAnswer(date, valuetext::WriteValue(*answer.value), settings.annotate);
    } else {
      // No answer, or a date with its own offset from UTC: left as it is.
      result.out += date;
      if (settings.strict) result.refused.push_back({RefLineAt(text, i), 0});
    }
    i += date.size();
  }
  return result;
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

// The answer for one picked field, blanks around it kept.
inline std::string RefField(const std::string& field, const PickSettings& settings, bool& refused) {
  const std::size_t first = field.find_first_not_of(" \t");
  const std::size_t last = field.find_last_not_of(" \t");
  const std::string lead = field.substr(0, std::min(first, field.size()));
  const std::string core = first == std::string::npos ? "" : field.substr(first, last - first + 1);
  const std::string trail = first == std::string::npos ? "" : field.substr(last + 1);
  std::optional<std::string> answer;
  if (settings.toValue) {
    const valuetext::DateAnswer date =
        valuetext::ValueOfDateText(core, timerules::CurrentZoneSettings());
    if (date.value) answer = valuetext::WriteValue(*date.value);
  } else if (ReferenceWholeValue(core)) {
    answer = valuetext::DateTimeFieldText(valuetext::ReadValue(core));
    if (answer == "(null)") answer.reset();  // no local time: left as it is
  }
  refused = !answer;
  return answer ? lead + RefAnswer(core, *answer, settings.annotate) + trail : field;
}

inline ReferencePicked ReferenceFields(std::string text, PickSettings settings) {
  ReferencePicked result;
  // A byte-order mark at the start stays, and is no part of the first field.
  if (text.starts_with("\xef\xbb\xbf")) {
    result.out = text.substr(0, 3);
    text.erase(0, 3);
  }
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
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      if (k < firstField || (k - firstField) % 2 != 0) {
        result.out += pieces[k];
        continue;
      }
      ++field;
      if (!settings.fields->Picks(field)) {
        result.out += pieces[k];
        continue;
      }
      bool refused = false;
      result.out += RefField(pieces[k], settings, refused);
      if (refused && settings.strict) result.refused.push_back({number, field});
    }
    settings.fields->Rewind();
    result.out += line.end;
  }
  return result;
}

inline ReferencePicked ReferencePick(const std::string& text, const PickSettings& settings) {
  if (settings.fields) return ReferenceFields(text, settings);
  return settings.toValue ? ReferenceDates(text, settings) : ReferenceNumbers(text, settings);
}

}  // namespace convert::testing
