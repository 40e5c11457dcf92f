// The fields --fields picks: a LIST as cut takes it, N, N-M, N- and -M
// joined by commas, counted from 1. Ranges may overlap and come in any
// order; a field is picked once however many name it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Moment.h"

namespace convert {

class FieldList {
 public:
  // The list, or the message for a usage error.
  static std::variant<FieldList, std::string> Parse(std::string_view text);

  // Whether field `field` (from 1) is picked, for fields asked for in
  // increasing order along a line: `at` is where the list was left for
  // the field before, 0 at each line's start.
  bool Picks(std::uint64_t field, std::size_t& at) const {
    while (at < ranges_.size() && ranges_[at].last < field) ++at;
    return at < ranges_.size() && ranges_[at].first <= field;
  }

 private:
  struct Range {
    std::uint64_t first;
    std::uint64_t last;
  };
  std::vector<Range> ranges_;  // sorted, apart from each other
};

// The digit counts --digits allows a number standing alone in text: N, or
// N-M, within 1 to kMostDigits.
struct DigitRange {
  unsigned fewest = 9;
  unsigned most = 10;
};
inline constexpr unsigned kMostDigits = 20;

// The digit counts picked by default for a number in `unit`: those of 9-
// or 10-digit seconds in it, 9 or 10 for seconds, 12 or 13 for
// milliseconds, 15 or 16, 18 or 19: from March 1973 to 2038.
constexpr DigitRange DefaultDigits(valuetext::Unit unit) {
  const unsigned digits = 10 + valuetext::DigitsOf(unit);
  return {digits - 1, digits};
}

std::variant<DigitRange, std::string> ParseDigitRange(std::string_view text);

}  // namespace convert
