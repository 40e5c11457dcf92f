/*
 * Turns the text of a field list or a digit count into checked ranges, or into a message when the
 * text breaks the rules. Both parsers read their numbers through Number, which gives nothing for
 * empty or non-digit text. A field list's ranges are then sorted and merged, because Picks walks
 * them forward only and needs them in order.
 */
#include "FieldList.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "Digits.h"
#include "Messages.h"
#include "Quote.h"

namespace convert {
namespace {

using timerules::IsAsciiDigit;

constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

// Digits, read with no overflow: beyond any line's count, a larger number
// picks the same fields.
std::optional<std::uint64_t> Number(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t number = 0;
  for (const char c : text) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    // The cap of a sixteenth of the maximum leaves room for the next times ten plus nine, so the
    // sum cannot wrap; further digits then leave it at the cap.
    number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(c - '0'), kNoEnd / 16);
  }
  return number;
}

}  // namespace

std::variant<FieldList, std::string> FieldList::Parse(std::string_view text) {
  const auto invalid = [&] {
    // TRANSLATORS: %s is the LIST given to --fields, quoted.
    return messages::Text("invalid field list %s: give N, N-M, N- or -M, joined by commas",
                          {Quoted(text)});
  };
  FieldList list;
  std::string_view rest = text;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const std::size_t dash = item.find('-');
    Range range{};
    if (dash == std::string_view::npos) {
      // An empty item, as in "1,,2" or after a trailing comma, has no number and makes the whole
      // list invalid.
      const std::optional<std::uint64_t> field = Number(item);
      if (!field) return invalid();
      range = {*field, *field};
    } else {
      const std::string_view from = item.substr(0, dash);
      const std::string_view to = item.substr(dash + 1);
      const std::optional<std::uint64_t> first = from.empty() ? 1 : Number(from);
      const std::optional<std::uint64_t> last = to.empty() ? kNoEnd : Number(to);
      // A lone "-" would otherwise become 1 to kNoEnd and pick each field.
      if (!first || !last || (from.empty() && to.empty())) return invalid();
      range = {*first, *last};
    }
    if (range.first == 0 || range.last == 0) {
      // TRANSLATORS: %s is the LIST given to --fields, quoted.
      return messages::Text("invalid field list %s: fields are counted from 1", {Quoted(text)});
    }
    if (range.first > range.last) return invalid();
    list.ranges_.push_back(range);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  std::sort(list.ranges_.begin(), list.ranges_.end(),
            [](const Range& a, const Range& b) { return a.first < b.first; });
  std::vector<Range> merged;
  for (const Range& range : list.ranges_) {
    // 3-5,1-3 sorts to 1-3,3-5 and merges to 1-5; 1-2,3-4 only adjoin and stay two ranges.
    if (!merged.empty() && range.first <= merged.back().last) {
      merged.back().last = std::max(merged.back().last, range.last);
    } else {
      merged.push_back(range);
    }
  }
  list.ranges_ = std::move(merged);
  return list;
}

std::variant<DigitRange, std::string> ParseDigitRange(std::string_view text) {
  const std::size_t dash = text.find('-');
  const std::optional<std::uint64_t> fewest = Number(text.substr(0, dash));
  // "12" gives 12 to 12, while "12-" is refused: a digit range has no open ends.
  const std::optional<std::uint64_t> most =
      dash == std::string_view::npos ? fewest : Number(text.substr(dash + 1));
  if (!fewest || !most || *fewest < 1 || *fewest > *most || *most > kMostDigits) {
    // TRANSLATORS: %s is what --digits was given, quoted; %s after it the
    // most digits a number may have.
    return messages::Text("invalid digit count %s: give N or N-M, from 1 to %s",
                          {Quoted(text), std::to_string(kMostDigits)});
  }
  return DigitRange{static_cast<unsigned>(*fewest), static_cast<unsigned>(*most)};
}

}  // namespace convert
