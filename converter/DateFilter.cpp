#include "DateFilter.h"

#include <memory>
#include <utility>

#include "Calendar.h"
#include "DateText.h"
#include "LineSplitter.h"
#include "LineStage.h"
#include "Messages.h"
#include "Printer.h"
#include "Quote.h"
#include "ValueText.h"

namespace convert {

Refusal RefusalOf(const valuetext::DateAnswer& answer) {
  switch (answer.fault) {
    case valuetext::DateFault::kNone:
    case valuetext::DateFault::kNotADate:
      break;
    case valuetext::DateFault::kNoSuchDate:
      return {N_("%s: no such date and time"),
              N_("%s, line %s: %s: no such date and time"),
              N_("%s, line %s, field %s: %s: no such date and time"),
              {}};
    case valuetext::DateFault::kBefore1970:
      return {N_("%s: before 1970-01-01 00:00:00"),
              N_("%s, line %s: %s: before 1970-01-01 00:00:00"),
              N_("%s, line %s, field %s: %s: before 1970-01-01 00:00:00"),
              {}};
    case valuetext::DateFault::kOutOfRange:
      return {N_("%s: outside the range of a 32-bit value in this zone"),
              N_("%s, line %s: %s: outside the range of a 32-bit value in this zone"),
              N_("%s, line %s, field %s: %s: outside the range of a 32-bit value in this zone"),
              {}};
    case valuetext::DateFault::kBeyondRange:
      return {N_("%s: outside the 32-bit range"),
              N_("%s, line %s: %s: outside the 32-bit range"),
              N_("%s, line %s, field %s: %s: outside the 32-bit range"),
              {}};
    case valuetext::DateFault::kWrongWeekday:
      // TRANSLATORS: a date whose weekday is not the one written in it: the
      // quoted date, then the weekday the date has and the one written, as
      // the date's form writes them (Sun, Mon ...).
      return {N_("%s: the date is a %s, not a %s"),
              N_("%s, line %s: %s: the date is a %s, not a %s"),
              N_("%s, line %s, field %s: %s: the date is a %s, not a %s"),
              {timerules::kWeekdayNames[answer.weekday],
               timerules::kWeekdayNames[answer.writtenWeekday]}};
  }
  // TRANSLATORS: the two forms of a date that --to-value reads; keep them
  // as they stand.
  return {N_("%s: not a date and time (YYYY-MM-DD hh:mm:ss, or Sun Sep 09 10:46:40 2001)"),
          N_("%s, line %s: %s: not a date and time (YYYY-MM-DD hh:mm:ss, or Sun Sep 09 10:46:40 "
             "2001)"),
          N_("%s, line %s, field %s: %s: not a date and time (YYYY-MM-DD hh:mm:ss, or Sun Sep 09 "
             "10:46:40 2001)"),
          {}};
}

namespace {

// The value and a line feed, or, for a date with none, what `refused` does
// with it. `text` is what a message shows of it.
void WriteAnswer(const valuetext::DateAnswer& answer, std::string_view text, Printer& printer,
                 std::uint64_t line, const Refused& refused) {
  if (!answer.value) {
    refused({line, 0}, text, RefusalOf(answer));
    return;
  }
  printer.ValueLine({*answer.value, answer.fraction});
}

// What the line splitter hands each line to. A refused line leaves an empty
// output line in its place, so that the output pairs with the input.
class DateLineHandler {
 public:
  DateLineHandler(const Settings& settings, Output& out, const LineSplitter& splitter,
                  Refused refused)
      : settings_(settings),
        out_(out),
        printer_(settings, out),
        splitter_(splitter),
        refused_(std::move(refused)) {}

  void Line(std::string_view line) { Answer(ValueOfDate(line, settings_), line); }
  void Piece(std::string_view piece) {
    reader_.Feed(piece);
    KeepShownStart(start_, piece);
  }
  void End() {
    const std::optional<std::string_view> text = reader_.Text();
    Answer(text ? ValueOfDate(*text, settings_)
                : valuetext::DateAnswer{.value = std::nullopt,
                                        .fraction = {},
                                        .fault = valuetext::DateFault::kNotADate},
           start_);
    reader_ = valuetext::DateTextReader(LongestDate(settings_));
    start_.clear();
  }
  void Argument(std::string_view text) {
    WriteAnswer(ValueOfDate(text, settings_), text, printer_, 0, refused_);
  }

 private:
  void Answer(const valuetext::DateAnswer& answer, std::string_view text) {
    WriteAnswer(answer, text, printer_, splitter_.LineNumber(), refused_);
    if (!answer.value) out_.Append("\n");
  }

  const Settings& settings_;
  Output& out_;
  Printer printer_;
  const LineSplitter& splitter_;
  Refused refused_;
  valuetext::DateTextReader reader_{LongestDate(settings_)};
  std::string start_;  // what a message shows of the line
};

}  // namespace

std::unique_ptr<TextStage> DateLinesStage(const Settings& settings, Output& out, Refused refused) {
  return std::make_unique<LineStage<DateLineHandler>>(settings, out, std::move(refused));
}

}  // namespace convert
