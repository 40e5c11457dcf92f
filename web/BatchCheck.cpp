// The many-values part's check of the person's options, on the page itself:
// the command line's own parser, so that an option it would refuse is named
// at the option before anything runs. The run is the worker's (Batch.cpp).
#include <emscripten.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ArgumentList.h"
#include "JsonText.h"
#include "Messages.h"
#include "MomentDate.h"
#include "OptionTable.h"
#include "Options.h"
#include "Output.h"
#include "Printer.h"
#include "ValueText.h"
#include "Zone.h"

namespace web {
namespace {

// The refusal of a usage error, as JSON, for the page to show at its
// control.
std::string RefusalJson(const convert::UsageError& error) {
  return "{\"option\":" + convert::JsonText(error.option) +
         ",\"message\":" + convert::JsonText(error.message) + "}";
}

}  // namespace
}  // namespace web

extern "C" {

// Options (one a line) that the command line would refuse as a usage
// error, as JSON: {"option": the long name at fault, "message": without the
// program's name}; empty where it takes them.
EMSCRIPTEN_KEEPALIVE const char* horvande_batch_check(const char* arguments) {
  static std::string json;
  messages::UsePersonsLanguage();
  const std::vector<std::string_view> list = web::ArgumentList(arguments);
  const auto parsed = convert::ParseOptions(list);
  json.clear();
  if (const auto* error = std::get_if<convert::UsageError>(&parsed))
    json = web::RefusalJson(*error);
  return json.c_str();
}

// The date the run writes for the window's value `value` (the value
// field's text, read as the window reads it) with the dates' options
// `arguments` (one a line: --iso, --format=FORMAT, and --to-value where
// dates are read back), in the window's zone, as JSON: {"answer": the
// date}, or, where the command line refuses the options,
// {"option", "message"}: the run's own writer, as a whole line of values
// has it.
EMSCRIPTEN_KEEPALIVE const char* horvande_batch_preview(const char* arguments, const char* value) {
  static std::string json;
  messages::UsePersonsLanguage();
  const std::vector<std::string_view> list = web::ArgumentList(arguments);
  const auto parsed = convert::ParseOptions(list);
  if (const auto* error = std::get_if<convert::UsageError>(&parsed)) {
    return (json = web::RefusalJson(*error)).c_str();
  }
  const convert::Settings settings =
      convert::SettingsOf(std::get<convert::Options>(parsed), timerules::CurrentZoneSettings(), "");
  static char line[convert::Output::kLineRoom];
  std::size_t size = convert::WriteWholeSecondLine(valuetext::ReadValue(value), settings, line);
  if (size == 0)
    size = valuetext::WriteNoLocalTimeLine(
        std::span<char, valuetext::kLineCapacity>(line, valuetext::kLineCapacity));
  json = "{\"answer\":" + convert::JsonText(std::string_view(line, size - 1)) + "}";
  return json.c_str();
}

// Which of the options the page offers go with `arguments` (one a line:
// the choices of mode, --to-value, --in-text, --fields=1), as JSON, by
// long name: {"annotate":true,"iso":false,…}. The page turns off the
// controls of those that do not, and hands over none of them.
EMSCRIPTEN_KEEPALIVE const char* horvande_batch_applies(const char* arguments) {
  static std::string json;
  const std::vector<std::string_view> list = web::ArgumentList(arguments);
  const auto parsed = convert::ParseOptions(list);
  const auto* options = std::get_if<convert::Options>(&parsed);
  json = "{";
  for (const convert::OptionInfo& info : convert::AllOptions()) {
    if (!info.inPage) continue;
    const bool applies = options != nullptr && convert::OptionApplies(info.option, *options);
    if (json.size() > 1) json += ',';
    json += convert::JsonText(info.name) + ":" + (applies ? "true" : "false");
  }
  return (json += "}").c_str();
}

// Why the window's zone cannot be written in ISO 8601's form, which holds
// offsets of less than a day: empty where it can.
EMSCRIPTEN_KEEPALIVE const char* horvande_batch_iso_note() {
  static std::string note;
  messages::UsePersonsLanguage();
  const timerules::ZoneSettings zone = timerules::CurrentZoneSettings();
  note.clear();
  if (const std::optional<timerules::ZoneSettings> clock = valuetext::ClockIsoCannotHold(zone)) {
    // TRANSLATORS: %s is the zone's offset that ISO 8601 cannot hold, such
    // as UTC-24.
    note = messages::Text(
        "ISO 8601 cannot hold this zone's clock, %s: dates are written in the tool's own form.",
        {timerules::UtcOffsetText(*clock)});
  }
  return note.c_str();
}

}  // extern "C"
