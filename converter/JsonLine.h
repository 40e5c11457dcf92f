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

// Reads lines, one at a time, keeping what it needs from line to line.
class JsonLineScanner {
 public:
  // Whether `line` is one JSON text, with blanks (space, tab) around it.
  // Its members whose values are numbers or strings are then Members(), in
  // order, their texts within `line`. An array's elements are no members.
  // No depth bounds it: the containers open are kept in a stack of its
  // own, not recursed into. `readable`: the bytes from the line's start
  // that may be read, at least its own; where there are more, the next is
  // its line end, a CR or LF.
  bool Scan(std::string_view line, std::size_t readable);
  const std::vector<JsonMember>& Members() const { return members_; }

 private:
  std::vector<JsonMember> members_;
  std::vector<char> open_;  // '{' or '[', the innermost last
  // A line read where it stands ends in its line end, and a block's room
  // after that is there to read: every byte the scanner looks at, up to
  // sixteen at a time, is within it, and the line end stops it as a NUL
  // would, so that no test of where the line ends is needed. A line
  // without that room (the stream's last, or one at the end of what is
  // read) is read in a copy that ends in a NUL and the room.
  std::vector<char> padded_;
};

// Whether a JSON string, its quotes left out, holds escapes.
constexpr bool HasEscapes(std::string_view contents) {
  return contents.find('\\') != std::string_view::npos;
}

}  // namespace convert
