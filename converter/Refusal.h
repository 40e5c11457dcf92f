// How an input that gets no answer is told of: one whole message for an
// argument, one for a line of a stream and one for a field of a line, so
// that each reads as a sentence in any language.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

// Where an input without an answer stands: its line from 1 (0 for an
// argument), and its field from 1 (0 for a whole line, or one found in the
// text).
struct Place {
  std::uint64_t line = 0;
  std::uint64_t field = 0;
};

// Told of each line, value or date that has no answer: where it is, its
// text (a long line's first part only) and why. A whole line's is told
// under --strict, or where it is a date with no value; one picked in text,
// under --strict only.
using Refused = std::function<void(Place, std::string_view text, const Refusal& why)>;

}  // namespace convert
