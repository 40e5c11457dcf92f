// The one writer of answers: what a line's stage or a picker found, written
// in the settings' form. A value's date in the tool's form or ISO's (and
// any form added to valuetext's), a date's value in the settings' unit,
// alone or, annotated, beside what was picked. The stages and pickers find;
// the printer writes, so a new form of answer meets the filters here alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "DateFormat.h"
#include "DateText.h"
#include "Moment.h"
#include "MomentDate.h"
#include "Output.h"
#include "Settings.h"
#include "ValueText.h"

namespace convert {

class Printer {
 public:
  // Holds both by reference, to its end.
  Printer(const Settings& settings, Output& out) : settings_(settings), out_(out) {}

  // Whole lines: the date-time line of `value` at `at` (kLineCapacity bytes
  // of room), "(null)" where it has no local time, as the window shows it,
  // and the tally told which; returns its length. Inline: it is the
  // whole-line filter's every line.
  std::size_t DateLine(std::int32_t value, char* at);

  // Whole lines of dates: the value of `moment` and a line feed.
  void ValueLine(const valuetext::Moment& moment);

  // In text and fields: the date of `moment` in the place of `picked`, or
  // beside it where the settings annotate. Writes nothing and returns false
  // where the moment has no local time in the zone.
  [[nodiscard]] bool Date(std::string_view picked, const valuetext::Moment& moment);
  // The same for a date picked: its value.
  void Value(std::string_view picked, const valuetext::Moment& moment);

  // For lines of JSON: the date of `moment` as a JSON string, or its text
  // alone, escaped, where `inString` (in a string's place of its own),
  // appended to `json`; false, with nothing appended, where it has no
  // local time. And a date's value, as a JSON number.
  [[nodiscard]] bool JsonDate(const valuetext::Moment& moment, bool inString, std::string& json);
  void JsonValue(const valuetext::Moment& moment, std::string& json);
  // The date of `moment` as a JSON string, in the tool's own form or ISO's
  // (which need no escapes), written straight into the output; false, with
  // nothing written, where it has no local time.
  [[nodiscard]] bool QuotedDate(const valuetext::Moment& moment);

 private:
  // `picked`, then `answer` in brackets where the settings annotate, or
  // `answer` alone.
  void Answer(std::string_view picked, std::string_view answer);

  // The date of `moment` in the settings' form at `at` (Output::kLineRoom
  // bytes of room), without a line feed: its end, or null where it has no
  // local time.
  char* WriteDateAt(const valuetext::Moment& moment, char* at) const;
  // A date's value in the settings' unit at `at`: its end.
  char* WriteValueAt(const valuetext::Moment& moment, char* at) const;
  // The date's text, in a buffer of the printer's, the tally told; nothing
  // where it has no local time.
  std::optional<std::string_view> DateText(const valuetext::Moment& moment);

  const Settings& settings_;
  Output& out_;
  std::string formatted_;  // a date's text, before it is written beside what was picked
};

// The date line of `value`, a whole second, in --format's form at `at`
// (Output::kLineRoom bytes of room), its line feed too: its length, or 0
// where it has no local time.
std::size_t WriteFormattedDateLine(const valuetext::DateFormat& format, std::int32_t value,
                                   const timerules::ZoneSettings& zone, char* at);

// The same in the settings' form, --format's, ISO's or the tool's own.
inline std::size_t WriteWholeSecondLine(std::int32_t value, const Settings& settings, char* at) {
  if (settings.format) return WriteFormattedDateLine(*settings.format, value, settings.zone, at);
  return valuetext::WriteWholeSecondDateLine(
      value, settings.dateForm, settings.zone,
      std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
}

inline std::size_t Printer::DateLine(std::int32_t value, char* at) {
  if (const std::size_t length = WriteWholeSecondLine(value, settings_, at)) {
    out_.Converted(value);
    return length;
  }
  out_.NoLocalTime();
  return valuetext::WriteNoLocalTimeLine(
      std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
}

// The longest date text of the settings' form, a fraction's digits too.
inline std::size_t LongestDate(const Settings& settings) {
  if (!settings.format) return valuetext::kLongestDateText;
  return settings.format->Longest() + 1 + valuetext::kLongestFraction;
}

// The value of a date's text in the settings' form (--format's, or the
// tool's own and ISO's), or why it has none.
inline valuetext::DateAnswer ValueOfDate(std::string_view text, const Settings& settings) {
  if (settings.format)
    return valuetext::ValueOfFormattedText(*settings.format, text, settings.zone);
  return valuetext::ValueOfDateText(text, settings.zone);
}

}  // namespace convert
