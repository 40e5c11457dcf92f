// Numbers and dates standing alone in text (Standalone.h), found as the
// bytes pass: most bytes are neither, and are written on in runs.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "DateFilter.h"
#include "DateText.h"
#include "DigitRuns.h"
#include "Digits.h"
#include "Messages.h"
#include "Picker.h"
#include "Standalone.h"
#include "ValueText.h"
#include "WholeValue.h"
#include "Zone.h"

namespace convert {
namespace {

using timerules::IsAsciiDigit;

// What both pickers in text share: the bytes not yet written, the lines
// passed, and how a refusal is told.
class InTextPicker : public Picker {
 protected:
  InTextPicker(const PickSettings& settings, Output& out, const RefusedPick& refused,
               std::uint64_t firstLine)
      : out_(out),
        refused_(refused),
        lines_(settings.strict ? firstLine : 0),
        annotate_(settings.annotate),
        strict_(settings.strict) {}

  // Writes what is not yet written up to `to`.
  void Write(const char* to) {
    lines_.Pass(written_, to);
    out_.Append(std::string_view(written_, static_cast<std::size_t>(to - written_)));
    written_ = to;
  }

  // Under --strict, tells of `picked`, left as it is, with its line.
  void Refuse(std::string_view picked, const Refusal& why) {
    if (!strict_) return;
    Write(picked.data());
    out_.Flush();  // what comes before it comes before its message
    refused_({lines_.Line(), 0}, picked, why);
  }

  Output& out_;
  const RefusedPick& refused_;
  LineCount lines_;
  bool annotate_;
  bool strict_;
  const char* written_ = nullptr;
};

class NumberPicker final : public InTextPicker {
 public:
  NumberPicker(const PickSettings& settings, Output& out, const RefusedPick& refused,
               std::uint64_t firstLine)
      : InTextPicker(settings, out, refused, firstLine),
        fewest_(settings.digits.fewest),
        most_(settings.digits.most) {}

  std::size_t Take(const char* begin, const char* end, bool atEnd) override {
    written_ = begin;
    const char* at = end;
    DigitRuns runs(begin, end, static_cast<unsigned>(fewest_));
    for (;;) {
      const auto [digits, past] = runs.Next();
      if (digits == end) break;
      const auto count = static_cast<std::size_t>(past - digits);
      if (past == end && !atEnd) {
        // Its end and what follows are still to come: held back, unless
        // it can no longer be one to pick.
        const char* start = StartIfAlone(digits);
        if (start != nullptr && count <= most_) at = start;
        break;
      }
      // Most numbers in a log are too short or too long to be values.
      if (count < fewest_ || count > most_) continue;
      const char* start = StartIfAlone(digits);
      if (start == nullptr || (past < end && JoinsWord(*past))) continue;
      Answer(start, digits, past);
    }
    // A sign at the very end may be the sign of digits still to come.
    if (!atEnd && at == end && at > written_ && IsSign(end[-1])) --at;
    Write(at);
    return static_cast<std::size_t>(at - begin);
  }

 private:
  // Where the number whose digits start at `digits` starts, its sign
  // included where it counts; nothing where something before it joins it
  // to a word, or where the digits go on from before.
  static const char* StartIfAlone(const char* digits) {
    if (IsSign(digits[-1]) && SignCounts(digits[-2])) return digits - 1;
    if (JoinsWord(digits[-1])) return nullptr;
    return digits;
  }

  void Answer(const char* start, const char* digits, const char* past) {
    const std::string_view picked(start, static_cast<std::size_t>(past - start));
    const std::optional<std::int32_t> value = SignedDigitsValue(
        std::string_view(digits, static_cast<std::size_t>(past - digits)), *start == '-');
    if (!value) return Refuse(picked, RefusalOf(ValueFault::kOutOfRange));
    Write(start);
    if (!WriteDateOf(out_, picked, *value, annotate_)) {
      return Refuse(picked, RefusalOf(ValueFault::kNoLocalTime));
    }
    written_ = past;
  }

  std::size_t fewest_;
  std::size_t most_;
};

// The two forms --to-value reads, letter for letter: D a digit, A an ASCII
// letter, ? a space or a T; any other character itself.
constexpr std::string_view kNumericForm = "DDDD-DD-DD?DD:DD:DD";
constexpr std::string_view kWrittenForm = "AAA AAA DD DD:DD:DD DDDD";

bool Fits(char c, char pattern) {
  switch (pattern) {
    case 'D':
      return IsAsciiDigit(c);
    case 'A':
      return IsAsciiLetter(c);
    case '?':
      return c == ' ' || c == 'T';
    default:
      return c == pattern;
  }
}

enum class Shape { kNone, kIncomplete, kWhole };

// Whether the text at `at` has the form's shape, as far as it goes.
Shape ShapeAt(const char* at, const char* end, std::string_view form) {
  const std::size_t available = std::min(form.size(), static_cast<std::size_t>(end - at));
  for (std::size_t i = 0; i < available; ++i) {
    if (!Fits(at[i], form[i])) return Shape::kNone;
  }
  return available == form.size() ? Shape::kWhole : Shape::kIncomplete;
}

class DatePicker final : public InTextPicker {
 public:
  DatePicker(const PickSettings& settings, Output& out, const RefusedPick& refused,
             std::uint64_t firstLine)
      : InTextPicker(settings, out, refused, firstLine) {}

  std::size_t Take(const char* begin, const char* end, bool atEnd) override {
    written_ = begin;
    const char* at = begin;
    while (at < end) {
      if (!(IsAsciiDigit(*at) || IsAsciiLetter(*at)) || JoinsWord(at[-1])) {
        ++at;
        continue;
      }
      const std::optional<DateSpan> span = DateAt(at, end, atEnd);
      if (!span) break;  // held back for what comes next
      if (span->date == 0) {
        ++at;
        continue;
      }
      const std::string_view date(at, span->date + span->offset);
      if (!Answer(date, span->offset)) {
        ++at;
        continue;
      }
      at += date.size();
    }
    Write(at);
    return static_cast<std::size_t>(at - begin);
  }

 private:
  // A date's length and that of the offset from UTC written after it.
  struct DateSpan {
    std::size_t date = 0;
    std::size_t offset = 0;
  };

  // The date standing alone at `at` (a length of 0 for none), or nothing
  // while the bytes still to come decide.
  static std::optional<DateSpan> DateAt(const char* at, const char* end, bool atEnd) {
    bool incomplete = false;
    for (const std::string_view form : {kNumericForm, kWrittenForm}) {
      const Shape shape = ShapeAt(at, end, form);
      if (shape == Shape::kIncomplete) incomplete = true;
      if (shape != Shape::kWhole) continue;
      const char* past = at + form.size();
      // A letter, a digit, '_' or '.' after it: part of a longer word, or
      // a time with a fraction of a second.
      if (past == end) return atEnd ? std::optional<DateSpan>({form.size(), 0}) : std::nullopt;
      if (JoinsWord(*past)) continue;
      const std::optional<std::size_t> offset = OffsetAt(past, end, atEnd, form == kNumericForm);
      if (!offset) return std::nullopt;
      return DateSpan{form.size(), *offset};
    }
    if (incomplete && !atEnd) return std::nullopt;
    return DateSpan{};
  }

  // The length of an offset from UTC right after a date: a sign and a digit
  // at once after the numeric form (2001-09-09T10:46:40+09:00), its digits
  // and colons with it; or, after either form, a blank and +hhmm or +hh:mm
  // with no digit after it (2001-09-09 10:46:40 +0900, as git writes dates). 0 for
  // none; nothing while the bytes still to come decide.
  static std::optional<std::size_t> OffsetAt(const char* past, const char* end, bool atEnd,
                                             bool numeric) {
    const auto size = static_cast<std::size_t>(end - past);
    if (numeric && IsSign(past[0])) {
      if (size < 2) return atEnd ? std::optional<std::size_t>(0) : std::nullopt;
      if (!IsAsciiDigit(past[1])) return 0;
      // At most "+hh:mm": what is held back for the next read stays short.
      constexpr std::size_t kLongest = 6;
      std::size_t length = 2;
      while (length < std::min(size, kLongest) &&
             (IsAsciiDigit(past[length]) || past[length] == ':')) {
        ++length;
      }
      if (length == size && length < kLongest && !atEnd) return std::nullopt;
      return length;
    }
    if (past[0] != ' ') return 0;
    // " +hh:mm" and the byte after it, the longest this needs to see.
    constexpr std::string_view kColonForm = " +DD:DD";
    constexpr std::string_view kPlainForm = " +DDDD";
    for (const std::string_view form : {kColonForm, kPlainForm}) {
      std::size_t i = 1;
      for (; i < form.size() && i < size; ++i) {
        const bool fits = form[i] == '+'   ? IsSign(past[i])
                          : form[i] == 'D' ? IsAsciiDigit(past[i])
                                           : past[i] == form[i];
        if (!fits) break;
      }
      if (i == size && !atEnd) return std::nullopt;
      if (i < form.size()) continue;
      if (i < size && IsAsciiDigit(past[i])) continue;  // more digits: no offset
      return form.size();
    }
    return 0;
  }

  static Refusal OwnOffsetRefusal() {
    // TRANSLATORS: --to-value left a date that carries its own offset from
    // UTC (2001-09-09 10:46:40 +0900) as it was.
    return {N_("%s: a date with its own offset from UTC, left as it is"),
            N_("%s, line %s: %s: a date with its own offset from UTC, left as it is"),
            N_("%s, line %s, field %s: %s: a date with its own offset from UTC, left as it is"),
            {}};
  }

  // Answers a date of either shape, `offset` bytes of it its offset from
  // UTC; false if its names are no names.
  bool Answer(std::string_view date, std::size_t offset) {
    const valuetext::DateAnswer answer = valuetext::ValueOfDateText(
        date.substr(0, date.size() - offset), timerules::CurrentZoneSettings());
    if (answer.fault == valuetext::DateFault::kNotADate) return false;
    if (offset != 0) {
      // Not a local time to read: what it names is no business of the zone.
      Refuse(date, OwnOffsetRefusal());
      return true;
    }
    if (!answer.value) {
      Refuse(date, RefusalOf(answer));
      return true;
    }
    Write(date.data());
    WriteValueOf(out_, date, *answer.value, annotate_);
    written_ = date.data() + date.size();
    return true;
  }
};

}  // namespace

std::unique_ptr<Picker> NumbersInText(const PickSettings& settings, Output& out,
                                      const RefusedPick& refused, std::uint64_t firstLine) {
  return std::make_unique<NumberPicker>(settings, out, refused, firstLine);
}

std::unique_ptr<Picker> DatesInText(const PickSettings& settings, Output& out,
                                    const RefusedPick& refused, std::uint64_t firstLine) {
  return std::make_unique<DatePicker>(settings, out, refused, firstLine);
}

}  // namespace convert
