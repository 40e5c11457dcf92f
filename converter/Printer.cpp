#include "Printer.h"

#include "JsonText.h"
#include "UnitByDigits.h"

namespace convert {

void Printer::ValueLine(const valuetext::Moment& moment) {
  out_.Converted(moment.value, moment.fraction);
  static_assert(valuetext::kLongestMoment + 1 <= Output::kLineRoom);
  char* at =
      valuetext::WriteMomentTo(out_.Reserve(), moment, UnitOfAnswer(settings_, moment.fraction));
  *at++ = '\n';
  out_.Commit(at);
}

bool Printer::Date(std::string_view picked, const valuetext::Moment& moment) {
  if (settings_.format) return FormattedDate(picked, moment);
  static_assert(valuetext::kLineCapacity + 1 <= Output::kLineRoom);
  using Line = std::span<char, valuetext::kLineCapacity>;
  if (!settings_.annotate) {
    char* at = out_.Reserve();
    const std::size_t length = valuetext::WriteMomentDateLine(
        moment, settings_.dateForm, settings_.zone, Line(at, Line::extent));
    if (length == 0) return false;
    out_.Converted(moment.value, moment.fraction);
    out_.Commit(at + length - 1);  // without the line feed
    return true;
  }
  char date[valuetext::kLineCapacity];
  const std::size_t length =
      valuetext::WriteMomentDateLine(moment, settings_.dateForm, settings_.zone, Line(date));
  if (length == 0) return false;
  out_.Converted(moment.value, moment.fraction);
  Answer(picked, std::string_view(date, length - 1));
  return true;
}

void Printer::Value(std::string_view picked, const valuetext::Moment& moment) {
  out_.Converted(moment.value, moment.fraction);
  char text[valuetext::kLongestMoment];
  const char* end =
      valuetext::WriteMomentTo(text, moment, UnitOfAnswer(settings_, moment.fraction));
  Answer(picked, std::string_view(text, static_cast<std::size_t>(end - text)));
}

// The longest answer in a form, with a point and the longest fraction, fits
// the room Output keeps for a line, after a value and a tab too.
static_assert(valuetext::kLongestFormAnswer + 1 + valuetext::kLongestFraction + 1 +
                  valuetext::kLongestValue + 1 <=
              Output::kLineRoom);

std::size_t Printer::FormattedDateLine(std::int32_t value, char* at) {
  char* end = valuetext::WriteFormattedDate(*settings_.format, {value, {}}, settings_.zone, at);
  if (end == nullptr) {
    out_.NoLocalTime();
    return valuetext::WriteNoLocalTimeLine(
        std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
  }
  out_.Converted(value);
  *end++ = '\n';
  return static_cast<std::size_t>(end - at);
}

bool Printer::FormattedDate(std::string_view picked, const valuetext::Moment& moment) {
  if (!settings_.annotate) {
    char* at = out_.Reserve();
    char* end = valuetext::WriteFormattedDate(*settings_.format, moment, settings_.zone, at);
    if (end == nullptr) return false;
    out_.Converted(moment.value, moment.fraction);
    out_.Commit(end);
    return true;
  }
  formatted_.resize(Output::kLineRoom);
  char* end =
      valuetext::WriteFormattedDate(*settings_.format, moment, settings_.zone, formatted_.data());
  if (end == nullptr) return false;
  out_.Converted(moment.value, moment.fraction);
  Answer(picked,
         std::string_view(formatted_.data(), static_cast<std::size_t>(end - formatted_.data())));
  return true;
}

bool Printer::JsonDate(const valuetext::Moment& moment, bool inString, std::string& json) {
  formatted_.resize(Output::kLineRoom);
  std::size_t length = 0;
  if (settings_.format) {
    char* end =
        valuetext::WriteFormattedDate(*settings_.format, moment, settings_.zone, formatted_.data());
    if (end == nullptr) return false;
    length = static_cast<std::size_t>(end - formatted_.data());
  } else {
    using Line = std::span<char, valuetext::kLineCapacity>;
    length = valuetext::WriteMomentDateLine(moment, settings_.dateForm, settings_.zone,
                                            Line(formatted_.data(), Line::extent));
    if (length == 0) return false;
    --length;  // its line feed
  }
  out_.Converted(moment.value, moment.fraction);
  const std::string_view date(formatted_.data(), length);
  if (!settings_.format) {
    // The tool's own form and ISO's hold letters, digits, blanks and
    // signs alone: nothing to escape.
    if (!inString) json += '"';
    json.append(date);
    if (!inString) json += '"';
    return true;
  }
  const std::size_t at = json.size();
  AppendJsonText(json, date);
  if (inString) {
    json.pop_back();
    json.erase(at, 1);
  }
  return true;
}

void Printer::JsonValue(const valuetext::Moment& moment, std::string& json) {
  out_.Converted(moment.value, moment.fraction);
  char text[valuetext::kLongestMoment];
  const char* end =
      valuetext::WriteMomentTo(text, moment, UnitOfAnswer(settings_, moment.fraction));
  json.append(text, static_cast<std::size_t>(end - text));
}

// A picked field may be long (a value with a thousand leading zeros is
// still a value): the bytes go through Append.
void Printer::Answer(std::string_view picked, std::string_view answer) {
  if (settings_.annotate) {
    out_.Append(picked);
    out_.Append("[");
  }
  out_.Append(answer);
  if (settings_.annotate) out_.Append("]");
}

}  // namespace convert
