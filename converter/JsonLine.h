// One line of JSON lines (--json), checked as one JSON text, as RFC 8259
// has it, and the members whose values may be times: each number and each
// string that is a member's value, with the member's name.
#pragma once

#include <string_view>
#include <vector>

namespace convert {

struct JsonMember {
  std::string_view name;   // as written between its quotes, escapes and all
  std::string_view value;  // the number, or the string with its quotes
  bool isString = false;
};

// Whether `line` is one JSON text, with blanks (space, tab) around it; its
// members whose values are numbers or strings go into `members`, in order.
// An array's elements are no members. No depth bounds it: the containers
// open are kept in `open` ('{' or '[', the innermost last), not recursed
// into; both vectors are the caller's, kept from line to line.
bool ScanJsonLine(std::string_view line, std::vector<JsonMember>& members, std::vector<char>& open);

// Whether a JSON string, its quotes left out, holds escapes.
constexpr bool HasEscapes(std::string_view contents) {
  return contents.find('\\') != std::string_view::npos;
}

}  // namespace convert
