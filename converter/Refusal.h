// How an input that gets no answer is told of: one whole message for an
// argument, one for a line of a stream and one for a field of a line, so
// that each reads as a sentence in any language.
#pragma once

#include <string>
#include <vector>

namespace convert {

struct Refusal {
  // "%s: …": the quoted argument first.
  const char* ofArgument = nullptr;
  // "%s, line %s: %s: …": the stream's name, the line's number and the
  // quoted line (or what was picked in it) first.
  const char* ofLine = nullptr;
  // "%s, line %s, field %s: %s: …": the same, and the field's number.
  const char* ofField = nullptr;
  // The values that follow those, in each (the weekdays of a date).
  std::vector<std::string> details;
};

}  // namespace convert
