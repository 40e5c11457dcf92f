#include "DateFilter.h"

#include <memory>
#include <utility>

#include "Calendar.h"
#include "DateText.h"
#include "LineSplitter.h"
#include "Messages.h"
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
void WriteAnswer(const valuetext::DateAnswer& answer, std::string_view text, Output& out,
                 std::uint64_t line, const RefusedDate& refused, valuetext::Unit unit) {
  if (!answer.value) {
    refused(line, text, RefusalOf(answer));
    return;
  }
  out.Converted(*answer.value, answer.fraction);
  static_assert(valuetext::kLongestMoment + 1 <= Output::kLineRoom);
  char* at = valuetext::WriteMomentTo(out.Reserve(), {*answer.value, answer.fraction}, unit);
  *at++ = '\n';
  out.Commit(at);
}

// What the line splitter hands each line to. A refused line leaves an empty
// output line in its place, so that the output pairs with the input.
class DateLineHandler {
 public:
  DateLineHandler(Output& out, const LineSplitter& splitter, RefusedDate refused,
                  const timerules::ZoneSettings& zone, valuetext::Unit unit)
      : out_(out), splitter_(splitter), refused_(std::move(refused)), zone_(zone), unit_(unit) {}

  void Line(std::string_view line) { Answer(valuetext::ValueOfDateText(line, zone_), line); }
  void Piece(std::string_view piece) {
    reader_.Feed(piece);
    KeepShownStart(start_, piece);
  }
  void End() {
    Answer(reader_.Answer(zone_), start_);
    reader_ = valuetext::DateTextReader();
    start_.clear();
  }

 private:
  void Answer(const valuetext::DateAnswer& answer, std::string_view text) {
    WriteAnswer(answer, text, out_, splitter_.LineNumber(), refused_, unit_);
    if (!answer.value) out_.Append("\n");
  }

  Output& out_;
  const LineSplitter& splitter_;
  RefusedDate refused_;
  timerules::ZoneSettings zone_;
  valuetext::Unit unit_;
  valuetext::DateTextReader reader_;
  std::string start_;  // what a message shows of the line
};

class DateStage final : public TextStage {
 public:
  DateStage(Output& out, RefusedDate refused, const timerules::ZoneSettings& zone,
            valuetext::Unit unit)
      : lines_(out, splitter_, std::move(refused), zone, unit) {}
  void Feed(std::string_view text) override { splitter_.Feed(text, lines_); }
  void Finish() override { splitter_.Finish(lines_); }

 private:
  LineSplitter splitter_;
  DateLineHandler lines_;
};

}  // namespace

std::unique_ptr<TextStage> DateLinesStage(Output& out, RefusedDate refused,
                                          const timerules::ZoneSettings& zone,
                                          valuetext::Unit unit) {
  return std::make_unique<DateStage>(out, std::move(refused), zone, unit);
}

void WriteDateValue(std::string_view text, Output& out, const RefusedDate& refused,
                    const timerules::ZoneSettings& zone, valuetext::Unit unit) {
  WriteAnswer(valuetext::ValueOfDateText(text, zone), text, out, 0, refused, unit);
}

int FilterDates(Source& in, Output& out, std::size_t block, const RefusedDate& refused,
                const timerules::ZoneSettings& zone) {
  const std::unique_ptr<TextStage> stage = DateLinesStage(out, refused, zone);
  return Pump(in, *stage, out, block);
}

}  // namespace convert
