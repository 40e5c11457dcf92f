#include "JsonLine.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "ByteScan.h"
#include "Digits.h"

namespace convert {
namespace {

using timerules::IsAsciiDigit;

constexpr bool IsJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr bool IsHexDigit(char c) {
  return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Where a string's run of its own bytes stops: its end, or an escape.
constexpr std::array<char, 2> kStringStops{'"', '\\'};

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    // Most places have none: one test says so.
    while (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) <= ' ' &&
           IsJsonBlank(text_[at_])) {
      ++at_;
    }
  }
  bool AtEnd() const { return at_ == text_.size(); }
  char Next() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool Take(char c) {
    if (Next() != c || AtEnd()) return false;
    ++at_;
    return true;
  }
  bool TakeWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // A string, from its opening quote: its text with the quotes.
  bool String(std::string_view& string) {
    const std::size_t start = at_;
    if (!Take('"')) return false;
    while (at_ < text_.size()) {
      // Most of a string's bytes are its own: passed sixteen at a time.
      while (text_.size() - at_ >= ByteBlock::kSize) {
        const ByteBlock block(text_.data() + at_);
        const std::uint32_t stops = block.AnyOf(kStringStops) | block.Below(0x20);
        if (stops != 0) {
          at_ += static_cast<std::size_t>(std::countr_zero(stops));
          break;
        }
        at_ += ByteBlock::kSize;
      }
      if (at_ == text_.size()) break;
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        string = std::string_view(text_.data() + start, at_ - start);
        return true;
      }
      if (c < 0x20) return false;
      ++at_;
      if (c != '\\') continue;
      if (at_ == text_.size()) return false;
      const char escape = text_[at_++];
      if (escape == 'u') {
        for (int i = 0; i < 4; ++i) {
          if (at_ == text_.size() || !IsHexDigit(text_[at_])) return false;
          ++at_;
        }
      } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
        return false;
      }
    }
    return false;
  }

  // A member's name and its colon: the name without its quotes.
  bool MemberName(std::string_view& name) {
    SkipBlanks();
    std::string_view quoted;
    if (!String(quoted)) return false;
    SkipBlanks();
    if (!Take(':')) return false;
    name = std::string_view(quoted.data() + 1, quoted.size() - 2);
    return true;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Number(std::string_view& number) {
    const std::size_t start = at_;
    Take('-');
    if (Take('0')) {
      // nothing more before a point
    } else if (IsAsciiDigit(Next())) {
      while (IsAsciiDigit(Next())) ++at_;
    } else {
      return false;
    }
    if (Take('.')) {
      if (!IsAsciiDigit(Next())) return false;
      while (IsAsciiDigit(Next())) ++at_;
    }
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!IsAsciiDigit(Next())) return false;
      while (IsAsciiDigit(Next())) ++at_;
    }
    number = std::string_view(text_.data() + start, at_ - start);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool ScanJsonLine(std::string_view line, std::vector<JsonMember>& members,
                  std::vector<char>& open) {
  members.clear();
  open.clear();
  Scanner scan(line);
  scan.SkipBlanks();
  std::string_view name;  // the member whose value comes next, if in an object
  bool inMember = false;
  // A container's next entry begins: a member's name and colon in an object.
  const auto enter = [&](char container) {
    inMember = container == '{';
    return !inMember || scan.MemberName(name);
  };
  for (;;) {
    // A value.
    scan.SkipBlanks();
    const char c = scan.Next();
    std::string_view value;
    if (c == '{' || c == '[') {
      scan.Take(c);
      open.push_back(c);
      scan.SkipBlanks();
      if (!scan.Take(c == '{' ? '}' : ']')) {
        if (!enter(c)) return false;
        continue;  // to its first entry's value
      }
      open.pop_back();  // an empty one
    } else if (c == '"') {
      if (!scan.String(value)) return false;
      if (inMember) members.push_back({name, value, true});
    } else if (c == '-' || timerules::IsAsciiDigit(c)) {
      if (!scan.Number(value)) return false;
      if (inMember) members.push_back({name, value, false});
    } else if (!(scan.TakeWord("true") || scan.TakeWord("false") || scan.TakeWord("null"))) {
      return false;
    }
    // After a value: the next member or element, or the ends of containers.
    for (;;) {
      scan.SkipBlanks();
      if (open.empty()) return scan.AtEnd();
      const char container = open.back();
      if (scan.Take(',')) {
        if (!enter(container)) return false;
        break;
      }
      if (!scan.Take(container == '{' ? '}' : ']')) return false;
      open.pop_back();
    }
  }
}

}  // namespace convert
