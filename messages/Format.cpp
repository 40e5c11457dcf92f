#include "Messages.h"

namespace messages {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value a directive at the start of `rest` (just after its %) names,
// and how many characters the directive takes after the %; 0 when it is
// none this function knows.
struct Directive {
  std::size_t value = 0;  // from 0
  std::size_t length = 0;
};

Directive ReadDirective(std::string_view rest, std::size_t nextInOrder) {
  if (rest.starts_with('s')) return {nextInOrder, 1};
  // %N$s: at most two digits, as no message has a hundred values.
  std::size_t digits = 0;
  std::size_t number = 0;
  while (digits < rest.size() && digits < 2 && IsDigit(rest[digits])) {
    number = number * 10 + static_cast<std::size_t>(rest[digits] - '0');
    ++digits;
  }
  if (digits == 0 || number == 0 || rest.substr(digits, 2) != "$s") return {};
  return {number - 1, digits + 2};
}

}  // namespace

std::string Format(std::string_view pattern, std::span<const std::string_view> given) {
  std::string out;
  out.reserve(pattern.size());
  FormatInto(out, pattern, given);
  return out;
}

void FormatInto(std::string& out, std::string_view pattern,
                std::span<const std::string_view> given) {
  std::size_t nextInOrder = 0;
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t percent = pattern.find('%', at);
    out.append(pattern.substr(at, percent - at));
    if (percent == std::string_view::npos) break;
    const std::string_view rest = pattern.substr(percent + 1);
    if (rest.starts_with('%')) {
      out += '%';
      at = percent + 2;
      continue;
    }
    const Directive directive = ReadDirective(rest, nextInOrder);
    if (directive.length == 0 || directive.value >= given.size()) {
      out += '%';
      at = percent + 1;
      continue;
    }
    out.append(given[directive.value]);
    if (rest.starts_with('s')) ++nextInOrder;
    at = percent + 1 + directive.length;
  }
}

}  // namespace messages
