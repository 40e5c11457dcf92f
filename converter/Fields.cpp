// Picked fields of each line (--fields): split at each delimiter byte, as
// cut does, or at runs of blanks, as awk does. A line with no byte before
// its end has no fields; one without a delimiter is one field.
#include <optional>
#include <string>
#include <string_view>

#include "Blanks.h"
#include "ByteSet.h"
#include "DateFilter.h"
#include "DateText.h"
#include "Digits.h"
#include "LineRule.h"
#include "Messages.h"
#include "Picker.h"
#include "Printer.h"
#include "ValueText.h"
#include "WholeValue.h"
#include "Zone.h"

namespace convert {
namespace {

using valuetext::IsBlank;

// The most of a picked field held while it may still be a value or a date.
// Past it, the field is left as it is: no value or date is that long but
// for leading zeros or trailing blanks without end.
constexpr std::size_t kFieldHold = 4096;

Refusal PartedDateRefusal() {
  // TRANSLATORS: --to-value --fields without a delimiter found a field that
  // holds only the start of a date, since the date's own blanks part fields.
  return {N_("%s: only part of a date, whose blanks part fields; give -d with a tab or a comma, "
             "or use -t"),
          N_("%s, line %s: %s: only part of a date, whose blanks part fields; give -d with a tab "
             "or a comma, or use -t"),
          N_("%s, line %s, field %s: %s: only part of a date, whose blanks part fields; give -d "
             "with a tab or a comma, or use -t"),
          {}};
}

class FieldPicker final : public Picker {
 public:
  FieldPicker(const Settings& settings, Output& out, const Refused& refused,
              std::uint64_t firstLine)
      : settings_(settings),
        out_(out),
        printer_(settings, out),
        refused_(refused),
        line_(firstLine),
        // Where a field may end.
        breaks_(settings.delimiter ? ByteSet{'\n', '\r', *settings.delimiter}
                                   : ByteSet{'\n', '\r', ' ', '\t'}) {}

  std::size_t Take(const char* begin, const char* end, bool atEnd) override {
    written_ = begin;
    const char* at = begin;
    if (!started_) {
      // A byte-order mark at the very start, as spreadsheets save one, is
      // written as it is and is no part of the first field.
      const std::optional<std::size_t> mark = StreamStart::MarkLength(
          std::string_view(begin, static_cast<std::size_t>(end - begin)), atEnd);
      if (!mark) return 0;  // the rest may complete it
      at += *mark;
      started_ = true;
    }
    while (at < end) {
      const char c = *at;
      if (IsLineEnd(c)) {
        if (carry_.Ends(c)) {
          EndField(at);
          NextLine();
        }
        ++at;
        continue;
      }
      carry_.EndedIn(c);
      if (settings_.delimiter) {
        if (!inField_) StartField(1);
        if (c == *settings_.delimiter) {
          EndField(at);
          StartField(field_ + 1);
          ++at;
          continue;
        }
      } else if (IsBlank(c)) {
        EndField(at);
        ++at;
        continue;
      } else if (!inField_) {
        StartField(field_ + 1);
      }
      switch (stage_) {
        case Stage::kPass:
          at = NextBreak(at + 1, end);
          continue;
        case Stage::kBlanks:
          if (IsBlank(c)) {
            ++at;
            continue;
          }
          stage_ = Stage::kHold;
          [[fallthrough]];
        case Stage::kHold: {
          // The field's text at once where the block holds its end, as
          // it mostly does; held across blocks otherwise.
          const char* stop = NextBreak(at + 1, end);
          Write(at);
          if (stop < end && held_.empty()) {
            Answer(std::string_view(at, static_cast<std::size_t>(stop - at)));
            stage_ = Stage::kPass;
          } else {
            Hold(std::string_view(at, static_cast<std::size_t>(stop - at)));
          }
          written_ = at = stop;
          continue;
        }
      }
    }
    if (atEnd) EndField(end);
    Write(end);
    return static_cast<std::size_t>(end - begin);
  }

 private:
  // kBlanks: the blanks before a picked field's text, written as they
  // come; kHold: its text, held until the field ends; kPass: a field not
  // picked, or given up, written as it comes.
  enum class Stage { kBlanks, kHold, kPass };

  const char* NextBreak(const char* at, const char* end) const { return breaks_.FirstIn(at, end); }

  void StartField(std::uint64_t field) {
    field_ = field;
    inField_ = true;
    if (!settings_.fields.Picks(field, fieldsAt_)) {
      stage_ = Stage::kPass;
    } else {
      stage_ = settings_.delimiter ? Stage::kBlanks : Stage::kHold;
    }
  }

  void NextLine() {
    field_ = 0;
    inField_ = false;
    fieldsAt_ = 0;
    if (line_ != 0) ++line_;
  }

  void Hold(std::string_view text) {
    held_.append(text);
    if (held_.size() > kFieldHold) {
      out_.Append(held_);
      Refuse(held_, NotOne());
      held_.clear();
      stage_ = Stage::kPass;
    }
  }

  // The field that ends at `at` (a delimiter, a blank, a line end or the
  // end of the input), answered if it was picked and is not yet.
  void EndField(const char* at) {
    if (!inField_) return;
    inField_ = false;
    if (stage_ == Stage::kPass) return;
    Write(at);
    Answer(held_);
    held_.clear();
  }

  // A picked field's text, from its first byte that is no blank.
  void Answer(std::string_view text) {
    if (text.size() > kFieldHold) {  // as when it came in pieces
      out_.Append(text);
      Refuse(text, NotOne());
      return;
    }
    const std::size_t blanksAt = text.find_last_not_of(" \t") + 1;
    const std::string_view picked = text.substr(0, blanksAt);
    const std::string_view blanks = text.substr(blanksAt);
    if (settings_.toValue) {
      const valuetext::DateAnswer answer = ValueOfDate(text, settings_);
      if (answer.value) {
        printer_.Value(picked, valuetext::Moment{*answer.value, answer.fraction});
        out_.Append(blanks);
      } else {
        out_.Append(text);
        const bool parted = !settings_.delimiter && !settings_.format &&
                            answer.fault == valuetext::DateFault::kNotADate &&
                            valuetext::IsDateBeforeItsFirstBlank(picked);
        Refuse(picked, parted ? PartedDateRefusal() : RefusalOf(answer));
      }
      return;
    }
    WholeMoment value = ReadWholeMoment(text, settings_);
    if (value.fault == ValueFault::kNone) {
      if (printer_.Date(picked, value.moment)) {
        out_.Append(blanks);
        return;
      }
      value.fault = ValueFault::kNoLocalTime;
    }
    out_.Append(text);
    Refuse(picked, RefusalOf(value.fault));
  }

  Refusal NotOne() const {
    return settings_.toValue
               ? RefusalOf(valuetext::DateAnswer{.value = std::nullopt,
                                                 .fraction = {},
                                                 .fault = valuetext::DateFault::kNotADate})
               : RefusalOf(ValueFault::kNotANumber);
  }

  void Refuse(std::string_view text, const Refusal& why) {
    if (!settings_.strict) return;
    refused_({line_, line_ == 0 ? 0 : field_}, text, why);
  }

  void Write(const char* to) {
    out_.Append(std::string_view(written_, static_cast<std::size_t>(to - written_)));
    written_ = to;
  }

  const Settings& settings_;
  Output& out_;
  Printer printer_;
  const Refused& refused_;
  std::uint64_t line_;        // 0 for an argument
  std::size_t fieldsAt_ = 0;  // where the line's fields stand in the list
  ByteSet breaks_;
  std::uint64_t field_ = 0;
  bool started_ = false;  // past the stream's first bytes, a mark's or not
  bool inField_ = false;
  LineEndCarry carry_;  // a CR the last piece ended in
  Stage stage_ = Stage::kPass;
  std::string held_;
  const char* written_ = nullptr;
};

}  // namespace

std::unique_ptr<Picker> PickedFields(const Settings& settings, Output& out, const Refused& refused,
                                     std::uint64_t firstLine) {
  return std::make_unique<FieldPicker>(settings, out, refused, firstLine);
}

}  // namespace convert
