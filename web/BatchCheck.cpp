// The many-values part's check of the person's options, on the page itself:
// the command line's own parser, so that an option it would refuse is named
// at the option before anything runs. The run is the worker's (Batch.cpp).
#include <emscripten.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ArgumentList.h"
#include "Messages.h"
#include "Options.h"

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

}  // extern "C"
