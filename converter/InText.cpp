// Numbers and dates standing alone in text (Standalone.h), found as the
// bytes pass: most bytes are neither, and are written on in runs.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "DateFilter.h"
#include "DateText.h"
#include "DigitRuns.h"
#include "Digits.h"
#include "Picker.h"
#include "Printer.h"
#include "Standalone.h"
#include "UnitByDigits.h"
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
  InTextPicker(const Settings& settings, Output& out, const Refused& refused,
               std::uint64_t firstLine)
      : settings_(settings),
        out_(out),
        printer_(settings, out),
        refused_(refused),
        lines_(settings.strict ? firstLine : 0) {}

  // A block's start: nothing of it written or counted yet.
  void Begin(const char* begin) {
    written_ = begin;
    counted_ = begin;
  }

  // Writes what is not yet written up to `to`.
  void Write(const char* to) {
    out_.Append(std::string_view(written_, static_cast<std::size_t>(to - written_)));
    written_ = to;
  }

  // A block taken up to `at`: written, its lines counted. Returns how many
  // of its bytes that is.
  std::size_t End(const char* begin, const char* at) {
    Write(at);
    Count(at);
    return static_cast<std::size_t>(at - begin);
  }

  // Under --strict, tells of `picked`, left as it is, with its line. It may
  // begin in the bytes before the block, already written.
  void Refuse(std::string_view picked, const Refusal& why) {
    if (!settings_.strict) return;
    const char* const upTo = std::max(written_, picked.data());
    Write(upTo);
    Count(upTo);
    refused_({lines_.Line(), 0}, picked, why);
  }

  const Settings& settings_;
  Output& out_;
  Printer printer_;
  const Refused& refused_;
  LineCount lines_;
  const char* written_ = nullptr;

 private:
  // Counts the lines up to `to`. Only a message needs the line, and a
  // block's end, in one pass over the rest: counted at each piece written,
  // the short runs between values, it took a tenth of a run in the page.
  void Count(const char* to) {
    lines_.Pass(counted_, to);
    counted_ = to;
  }

  const char* counted_ = nullptr;
};

class NumberPicker final : public InTextPicker {
 public:
  NumberPicker(const Settings& settings, Output& out, const Refused& refused,
               std::uint64_t firstLine)
      : InTextPicker(settings, out, refused, firstLine) {}

  std::size_t Take(const char* begin, const char* end, bool atEnd) override {
    Begin(begin);
    const char* at = end;
    DigitRuns runs(begin, end, settings_.digits.fewest);
    for (;;) {
      const auto [digits, past] = runs.Next();
      if (digits == end) break;
      const auto count = static_cast<std::size_t>(past - digits);
      if (past == end && !atEnd) {
        // Its end and what follows are still to come: held back, unless
        // it can no longer be one to pick.
        const char* start = StartIfAlone(digits);
        if (start != nullptr && count <= settings_.digits.most) at = start;
        break;
      }
      // Most numbers in a log are too short or too long to be values.
      if (count < settings_.digits.fewest || count > settings_.digits.most) continue;
      const std::optional<valuetext::Unit> unit = UnitOfNumber(settings_, count);
      if (!unit) continue;  // under --unit=auto, digits that tell no unit
      const char* start = StartIfAlone(digits);
      if (start == nullptr) continue;
      const char* numberEnd = past;
      if (past < end && *past == '.') {
        // A point: a fraction, if digits follow it and nothing joins them.
        const char* const fraction = past + 1;
        const char* fractionEnd = fraction;
        while (fractionEnd < end && IsAsciiDigit(*fractionEnd)) ++fractionEnd;
        const auto fractionCount = static_cast<std::size_t>(fractionEnd - fraction);
        if (fractionEnd == end && !atEnd) {
          if (fractionCount <= valuetext::kLongestFraction) at = start;
          break;
        }
        if (fractionCount == 0 || fractionCount > valuetext::kLongestFraction ||
            (fractionEnd < end && JoinsWord(*fractionEnd))) {
          continue;
        }
        numberEnd = fractionEnd;
      } else if (past < end && JoinsWord(*past)) {
        continue;
      }
      // A full-width digit after it is still to come, or not.
      if (!atEnd && static_cast<std::size_t>(end - numberEnd) < kFullWidthDigitSize &&
          MayBeginFullWidthDigit(numberEnd, end)) {
        at = start;
        break;
      }
      const bool wideBefore = IsFullWidthDigit(digits - kFullWidthDigitSize);
      const bool wideAfter = static_cast<std::size_t>(end - numberEnd) >= kFullWidthDigitSize &&
                             IsFullWidthDigit(numberEnd);
      if (wideBefore || wideAfter) {
        RefuseJoined(wideBefore ? digits - kFullWidthDigitSize : start,
                     wideAfter ? numberEnd + kFullWidthDigitSize : numberEnd);
        continue;
      }
      Answer(start, digits, past, numberEnd, *unit);
    }
    // A sign at the very end may be the sign of digits still to come.
    if (!atEnd && at == end && at > written_ && IsSign(end[-1])) --at;
    return End(begin, at);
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

  // Under --strict, tells of a number that a full-width digit joins, shown
  // with it: [from, to).
  void RefuseJoined(const char* from, const char* to) {
    Refuse(std::string_view(from, static_cast<std::size_t>(to - from)),
           RefusalOf(ValueFault::kNotANumber));
  }

  // The number from `start` to `end`, in `unit`: its digits run to
  // `past`, and a point and its fraction stand between `past` and `end`,
  // if anything.
  void Answer(const char* start, const char* digits, const char* past, const char* end,
              valuetext::Unit unit) {
    const std::string_view picked(start, static_cast<std::size_t>(end - start));
    const std::optional<valuetext::Moment> moment = MomentOf(start, digits, past, end, unit);
    if (!moment) return Refuse(picked, RefusalOf(ValueFault::kOutOfRange));
    Write(start);
    if (!printer_.Date(picked, *moment)) {
      return Refuse(picked, RefusalOf(ValueFault::kNoLocalTime));
    }
    written_ = end;
  }

  static std::optional<valuetext::Moment> MomentOf(const char* start, const char* digits,
                                                   const char* past, const char* end,
                                                   valuetext::Unit unit) {
    const std::string_view whole(digits, static_cast<std::size_t>(past - digits));
    // Whole seconds, most of what logs hold, the short way.
    if (past == end && unit == valuetext::Unit::kSeconds) {
      const std::optional<std::int32_t> value = SignedDigitsValue(whole, *start == '-');
      if (!value) return std::nullopt;
      return valuetext::Moment{*value, {}};
    }
    const std::string_view fraction =
        past == end ? std::string_view()
                    : std::string_view(past + 1, static_cast<std::size_t>(end - past - 1));
    return valuetext::MomentOfDigits(whole, fraction, *start == '-', unit);
  }
};

using valuetext::FitOf;
using valuetext::FormFit;

// How the text at `at` fits `form`, as far as the block goes.
FormFit FitAt(const char* at, const char* end, std::string_view form) {
  return FitOf(std::string_view(at, static_cast<std::size_t>(end - at)), form);
}

class DatePicker final : public InTextPicker {
 public:
  DatePicker(const Settings& settings, Output& out, const Refused& refused, std::uint64_t firstLine)
      : InTextPicker(settings, out, refused, firstLine) {}

  std::size_t Take(const char* begin, const char* end, bool atEnd) override {
    Begin(begin);
    const char* at = begin;
    while (at < end) {
      // A date starts no later than a word does, whatever its form.
      if (settings_.format ? JoinsWord(*at) && JoinsWord(at[-1])
                           : !(IsAsciiDigit(*at) || IsAsciiLetter(*at)) || JoinsWord(at[-1])) {
        ++at;
        continue;
      }
      const std::optional<DateSpan> span =
          settings_.format ? FormattedAt(at, end, atEnd) : DateAt(at, end, atEnd);
      if (!span) break;  // held back for what comes next
      if (span->date == 0) {
        ++at;
        continue;
      }
      const std::string_view date(at, span->date + span->offset);
      if (!Answer(date)) {
        ++at;
        continue;
      }
      at += date.size();
    }
    return End(begin, at);
  }

 private:
  // A date's length and that of the offset from UTC written after it.
  struct DateSpan {
    std::size_t date = 0;
    std::size_t offset = 0;
  };

  // A date of --format's form standing alone at `at`, as DateAt finds the
  // tool's own: no letter, digit, '_' or '.' after it joins it to a word.
  std::optional<DateSpan> FormattedAt(const char* at, const char* end, bool atEnd) const {
    const std::optional<std::size_t> length = valuetext::FormattedLengthAt(
        *settings_.format, std::string_view(at, static_cast<std::size_t>(end - at)), atEnd);
    if (!length) return std::nullopt;
    if (*length == 0) return DateSpan{};
    const char* past = at + *length;
    if (past == end) return atEnd ? std::optional<DateSpan>({*length, 0}) : std::nullopt;
    if (JoinsWord(past[-1]) && JoinsWord(*past)) return DateSpan{};
    return DateSpan{*length, 0};
  }

  // The date standing alone at `at` (a length of 0 for none), or nothing
  // while the bytes still to come decide.
  static std::optional<DateSpan> DateAt(const char* at, const char* end, bool atEnd) {
    bool incomplete = false;
    using valuetext::kNumericForm;
    using valuetext::kWrittenForms;
    for (const std::string_view form :
         {kNumericForm, kWrittenForms[0], kWrittenForms[1], kWrittenForms[2]}) {
      const FormFit fit = FitAt(at, end, form);
      if (fit == FormFit::kPart) incomplete = true;
      if (fit != FormFit::kWhole) continue;
      const char* past = at + form.size();
      const std::optional<std::size_t> fraction = FractionAt(past, end, atEnd);
      if (!fraction) return std::nullopt;
      past += *fraction;
      const bool numeric = form == kNumericForm;
      if (!numeric) {
        const FormFit year = FitAt(past, end, valuetext::kWrittenYear);
        if (year == FormFit::kPart && !atEnd) return std::nullopt;
        if (year != FormFit::kWhole) continue;
        past += valuetext::kWrittenYear.size();
      }
      const auto length = static_cast<std::size_t>(past - at);
      if (past == end) return atEnd ? std::optional<DateSpan>({length, 0}) : std::nullopt;
      // Z, for UTC, right after the numeric form's time.
      if (numeric && *past == 'Z') {
        if (past + 1 == end) return atEnd ? std::optional<DateSpan>({length, 1}) : std::nullopt;
        if (!JoinsWord(past[1])) return DateSpan{length, 1};
      }
      // A letter, a digit, '_' or '.' after it: part of a longer word.
      if (JoinsWord(*past)) continue;
      const std::optional<std::size_t> offset =
          OffsetAt(past, end, atEnd, numeric, numeric && at[valuetext::kTimeSeparatorAt] == 'T');
      if (!offset) return std::nullopt;
      return DateSpan{length, *offset};
    }
    if (incomplete && !atEnd) return std::nullopt;
    return DateSpan{};
  }

  // The length of a fraction of a second at `past`, a point and 1 to
  // kLongestFraction digits; 0 for none; nothing while the bytes still to
  // come decide.
  static std::optional<std::size_t> FractionAt(const char* past, const char* end, bool atEnd) {
    if (past == end) return atEnd ? std::optional<std::size_t>(0) : std::nullopt;
    if (*past != '.') return 0;
    std::size_t digits = 0;
    while (past + 1 + digits < end && IsAsciiDigit(past[1 + digits]) &&
           digits <= valuetext::kLongestFraction) {
      ++digits;
    }
    if (past + 1 + digits == end && !atEnd) return std::nullopt;
    if (digits == 0 || digits > valuetext::kLongestFraction) return 0;
    return 1 + digits;
  }

  // The length of an offset from UTC right after a date: attached to the
  // numeric form's time, +hh:mm, +hhmm or +hh (2001-09-09T10:46:40+09:00);
  // or, after either form, a blank and +hhmm or +hh:mm (2001-09-09 10:46:40
  // +0900, as git writes dates). Only a real one is taken: within the
  // bounds of IsOffsetInBounds, and with nothing after it that could join
  // it, so that "+1500 bytes" and the next date's "-2001" after a hyphen
  // stay as they are. 0 for none; nothing while the bytes still to come
  // decide. `afterT`: the numeric form's time came after a T.
  static std::optional<std::size_t> OffsetAt(const char* past, const char* end, bool atEnd,
                                             bool numeric, bool afterT) {
    using valuetext::kAttachedOffsets;
    using Forms = std::span<const std::string_view>;
    for (const Forms forms : {Forms(kAttachedOffsets), Forms(valuetext::kOffsetsAfterBlank)}) {
      const bool attached = forms.data() == kAttachedOffsets;
      if (!numeric && attached) continue;
      for (const std::string_view form : forms) {
        const FormFit fit = FitAt(past, end, form);
        if (fit == FormFit::kPart && !atEnd) return std::nullopt;
        if (fit != FormFit::kWhole) continue;
        if (!IsRealOffset(past, form, afterT && attached)) continue;
        const std::optional<bool> joined = JoinedAfter(past + form.size(), end, atEnd);
        if (!joined) return std::nullopt;
        if (*joined) continue;
        return form.size();
      }
    }
    return 0;
  }

  // Whether the offset at `at`, which fits `form` whole, is within the
  // bounds of IsOffsetInBounds.
  static bool IsRealOffset(const char* at, std::string_view form, bool isoColon) {
    valuetext::FormReading offset;
    valuetext::ReadForm(std::string_view(at, form.size()), form, offset);
    const bool colon = form.find(':') != std::string_view::npos;
    return valuetext::IsOffsetInBounds(offset.offsetHours, offset.offsetMinutes, isoColon && colon);
  }

  // Whether what follows an offset at `at` could join it: a letter, a
  // digit, ':', or '-' with a digit after it. A point may end a sentence.
  // Nothing while the bytes still to come decide.
  static std::optional<bool> JoinedAfter(const char* at, const char* end, bool atEnd) {
    if (at == end) return atEnd ? std::optional<bool>(false) : std::nullopt;
    if (IsAsciiLetterOrDigit(*at) || *at == ':') return true;
    if (*at != '-') return false;
    if (at + 1 == end) return atEnd ? std::optional<bool>(false) : std::nullopt;
    return IsAsciiDigit(at[1]);
  }

  // Answers a date of either shape, its offset from UTC with it; one whose
  // names are no names is refused as any other that has no value.
  bool Answer(std::string_view date) {
    const valuetext::DateAnswer answer = ValueOfDate(date, settings_);
    if (!answer.value) {
      Refuse(date, RefusalOf(answer));
      return true;
    }
    Write(date.data());
    printer_.Value(date, valuetext::Moment{*answer.value, answer.fraction});
    written_ = date.data() + date.size();
    return true;
  }
};

}  // namespace

std::unique_ptr<Picker> NumbersInText(const Settings& settings, Output& out, const Refused& refused,
                                      std::uint64_t firstLine) {
  return std::make_unique<NumberPicker>(settings, out, refused, firstLine);
}

std::unique_ptr<Picker> DatesInText(const Settings& settings, Output& out, const Refused& refused,
                                    std::uint64_t firstLine) {
  return std::make_unique<DatePicker>(settings, out, refused, firstLine);
}

}  // namespace convert
