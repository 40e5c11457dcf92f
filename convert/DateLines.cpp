/*
 * Turns dates into 32-bit values, writing each value with a line feed and telling a callback about
 * a text that has none. A single text and the lines of a stream end in the same routine, which
 * reads the text and then asks for its value in the current zone. For a stream, the splitter finds
 * and counts the lines, and the handler passes them on, first joining one that comes in pieces.
 */
#include "DateLines.h"

#include <optional>

#include "Calendar.h"
#include "Clock.h"
#include "DateText.h"
#include "StreamLines.h"
#include "ValueText.h"

namespace convert {
namespace {

// Longer lines are no date and time; their end is read past unkept.
constexpr std::size_t kLongestDateLine = 256;

std::string ReasonForNoValue(const timerules::ClockReading& reading) {
  // The calendar is asked first, so an impossible day in 1969 is no such date rather than too
  // early. A real date in 2040 passes both tests and gets the last reason.
  if (!timerules::IsCalendarReading(reading)) return "no such date and time";
  if (reading.year < timerules::kEpochYear) return "before 1970-01-01 00:00:00";
  return "outside the range of a 32-bit value in this zone";
}

void WriteValueOf(std::string_view text, Output& out, std::uint64_t line,
                  const UnreadDate& unread) {
  std::string why;
  const std::optional<timerules::ClockReading> reading = valuetext::ReadDateText(text, &why);
  std::optional<std::int32_t> value;
  if (reading) {
    value = timerules::ValueOfLocalReading(*reading, timerules::CurrentZoneSettings());
    if (!value) why = ReasonForNoValue(*reading);
  }
  if (!value) {
    out.Flush();  // the lines before it come before its message
    unread(line, text, why);
    return;
  }
  char* at = valuetext::WriteValueTo(out.Reserve(), *value);
  *at++ = '\n';
  out.Commit(at);
}

// What the line splitter hands each line to.
class DateLineHandler {
 public:
  DateLineHandler(Output& out, const LineSplitter& splitter, const UnreadDate& unread)
      : out_(out), splitter_(splitter), unread_(unread) {}

  void Line(std::string_view line) { Answer(line.substr(0, kLongestDateLine + 1)); }
  void Piece(std::string_view piece) {
    // Once more than 256 bytes are held, later pieces are dropped, so line_ never passes 256 + 257
    // = 513 bytes.
    if (line_.size() <= kLongestDateLine) line_.append(piece.substr(0, kLongestDateLine + 1));
  }
  void End() {
    Answer(line_);
    // Without this, the next line to come in pieces would begin with this one's text.
    line_.clear();
  }

 private:
  void Answer(std::string_view line) { WriteValueOf(line, out_, splitter_.LineNumber(), unread_); }

  Output& out_;
  const LineSplitter& splitter_;
  const UnreadDate& unread_;
  std::string line_;
};

}  // namespace

void WriteDateValue(std::string_view text, Output& out, const UnreadDate& unread) {
  WriteValueOf(text, out, 0, unread);
}

int FilterDates(Source& in, Output& out, std::size_t block, const UnreadDate& unread) {
  LineSplitter splitter;
  DateLineHandler lines(out, splitter, unread);
  return ReadLines(in, out, block, splitter, lines);
}

}  // namespace convert
