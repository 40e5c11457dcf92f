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
#include "Messages.h"
#include "MomentDate.h"
#include "Options.h"
#include "Zone.h"

extern "C" {

// The message for options (one a line) that the command line would refuse
// as a usage error, without the program's name; empty where it takes them.
EMSCRIPTEN_KEEPALIVE const char* horvande_batch_check(const char* arguments) {
  static std::string message;
  messages::UsePersonsLanguage();
  const std::vector<std::string_view> list = web::ArgumentList(arguments);
  const auto parsed = convert::ParseOptions(list);
  const auto* error = std::get_if<convert::UsageError>(&parsed);
  message = error != nullptr ? error->message : std::string();
  return message.c_str();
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
