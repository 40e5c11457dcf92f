/*
 * Turns moments into answers, as dates or as values, and puts them into Output's reserved room or
 * at the end of a JSON text. WriteDateAt and WriteValueAt make the bare text; the other Printer
 * methods add what surrounds it, such as a line feed, quotes, or the picked text and brackets. A
 * date may fail to be written: the methods then report it before anything is counted, committed or
 * appended.
 */
#include "Printer.h"

#include "JsonText.h"
#include "UnitByDigits.h"

namespace convert {

// The longest answer in a form, with a point and the longest fraction, fits
// the room Output keeps for a line, after a value and a tab too.
static_assert(valuetext::kLongestFormAnswer + 1 + valuetext::kLongestFraction + 1 +
                  valuetext::kLongestValue + 1 <=
              Output::kLineRoom);
static_assert(valuetext::kLineCapacity <= Output::kLineRoom);
// The one more is for the line feed ValueLine adds.
static_assert(valuetext::kLongestMoment + 1 <= Output::kLineRoom);

// Returns the end of the date, or null where none could be written. `at` needs kLineCapacity
// bytes, since the span claims them all, however short the date.
char* Printer::WriteDateAt(const valuetext::Moment& moment, char* at) const {
  if (settings_.format) {
    return valuetext::WriteFormattedDate(*settings_.format, moment, settings_.zone, at);
  }
  using Line = std::span<char, valuetext::kLineCapacity>;
  const std::size_t length = valuetext::WriteMomentDateLine(moment, settings_.dateForm,
                                                            settings_.zone, Line(at, Line::extent));
  if (length == 0) return nullptr;
  return at + length - 1;  // without the line feed
}

char* Printer::WriteValueAt(const valuetext::Moment& moment, char* at) const {
  return valuetext::WriteMomentTo(at, moment, UnitOfAnswer(settings_, moment.fraction));
}

// The view points into formatted_, which the next call overwrites, so it must be used before then.
std::optional<std::string_view> Printer::DateText(const valuetext::Moment& moment) {
  formatted_.resize(Output::kLineRoom);
  const char* end = WriteDateAt(moment, formatted_.data());
  if (end == nullptr) return std::nullopt;
  out_.Converted(moment.value, moment.fraction);
  return std::string_view(formatted_.data(), static_cast<std::size_t>(end - formatted_.data()));
}

void Printer::ValueLine(const valuetext::Moment& moment) {
  out_.Converted(moment.value, moment.fraction);
  char* at = WriteValueAt(moment, out_.Reserve());
  *at++ = '\n';
  out_.Commit(at);
}

bool Printer::Date(std::string_view picked, const valuetext::Moment& moment) {
  if (!settings_.annotate) {
    char* end = WriteDateAt(moment, out_.Reserve());
    if (end == nullptr) return false;
    out_.Converted(moment.value, moment.fraction);
    out_.Commit(end);
    return true;
  }
  // The date is made aside because the picked text goes out before it, and must not if the date
  // fails.
  const std::optional<std::string_view> date = DateText(moment);
  if (!date) return false;
  Answer(picked, *date);
  return true;
}

void Printer::Value(std::string_view picked, const valuetext::Moment& moment) {
  out_.Converted(moment.value, moment.fraction);
  char text[valuetext::kLongestMoment];
  const char* end = WriteValueAt(moment, text);
  Answer(picked, std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Returns the length with the line feed, or 0 for no date; `at` needs room for both.
std::size_t WriteFormattedDateLine(const valuetext::DateFormat& format, std::int32_t value,
                                   const timerules::ZoneSettings& zone, char* at) {
  char* end = valuetext::WriteFormattedDate(format, {value, {}}, zone, at);
  if (end == nullptr) return 0;
  *end++ = '\n';
  return static_cast<std::size_t>(end - at);
}

bool Printer::JsonDate(const valuetext::Moment& moment, bool inString, std::string& json) {
  const std::optional<std::string_view> date = DateText(moment);
  if (!date) return false;
  if (!settings_.format) {
    // The tool's own form and ISO's hold letters, digits, blanks and
    // signs alone: nothing to escape.
    if (!inString) json += '"';
    json.append(*date);
    if (!inString) json += '"';
    return true;
  }
  const std::size_t at = json.size();
  AppendJsonText(json, *date);
  // Inside an open string the quotes AppendJsonText added must go: a date 5"6 arrives as "5\"6"
  // and stays as 5\"6. `at` is an index because appending may move the text.
  if (inString) {
    json.pop_back();
    json.erase(at, 1);
  }
  return true;
}

bool Printer::QuotedDate(const valuetext::Moment& moment) {
  // The opening quote goes into reserved room only; without Commit a failed date leaves no trace
  // of it.
  char* at = out_.Reserve();
  *at = '"';
  char* end = WriteDateAt(moment, at + 1);
  if (end == nullptr) return false;
  *end++ = '"';
  out_.Converted(moment.value, moment.fraction);
  out_.Commit(end);
  return true;
}

void Printer::JsonValue(const valuetext::Moment& moment, std::string& json) {
  out_.Converted(moment.value, moment.fraction);
  char text[valuetext::kLongestMoment];
  const char* end = WriteValueAt(moment, text);
  json.append(text, static_cast<std::size_t>(end - text));
}

// A picked field may be long (a value with a thousand leading zeros is
// still a value): the bytes go through Append.
void Printer::Answer(std::string_view picked, std::string_view answer) {
  // With annotate, picked 12 and answer 34 give 12[34]; otherwise 34 alone replaces it.
  if (settings_.annotate) {
    out_.Append(picked);
    out_.Append("[");
  }
  out_.Append(answer);
  if (settings_.annotate) out_.Append("]");
}

}  // namespace convert
