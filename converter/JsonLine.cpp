#include "JsonLine.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ByteScan.h"
#include "Digits.h"

namespace convert {
namespace {

using timerules::IsAsciiDigit;

constexpr bool IsHexDigit(char c) {
  return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The scanner reads a line that ends in its line end, or in a NUL in its
// copy, with a block's room after it: neither is in any place of a JSON
// text's grammar on one line, outside a string or in one, so the line's end
// needs no test of its own; a NUL of the line's own is refused just as
// well.
const char* PastBlanks(const char* at) {
  // Most places have none: one test says so.
  while (static_cast<unsigned char>(*at) <= ' ' && (*at == ' ' || *at == '\t')) ++at;
  return at;
}

const char* PastDigits(const char* at) {
  while (IsAsciiDigit(*at)) ++at;
  return at;
}

// Past a string, from its opening quote: past its closing one, or null.
const char* PastString(const char* at) {
  ++at;
  for (;;) {
    // Most of a string's bytes are its own: passed sixteen at a time. Its
    // end is told by the block's own bits, not by reading the byte found,
    // a read that waits on the block's: this function's share of a run on
    // a logger's lines fell from 23 % to 15 %.
    for (;;) {
      const ByteBlock block(at);
      const std::uint32_t quotes = block.Equal('"');
      const std::uint32_t stops = quotes | block.Equal('\\') | block.Below(0x20);
      if (stops != 0) {
        if ((quotes & stops & (~stops + 1)) != 0) return at + std::countr_zero(stops) + 1;
        at += std::countr_zero(stops);
        break;
      }
      at += ByteBlock::kSize;
    }
    if (*at != '\\') return nullptr;  // a control character, or the line's end
    const char escape = at[1];
    at += 2;
    if (escape == 'u') {
      for (int i = 0; i < 4; ++i, ++at) {
        if (!IsHexDigit(*at)) return nullptr;
      }
    } else if (escape == '\0' || std::strchr("\"\\/bfnrt", escape) == nullptr) {
      return nullptr;
    }
  }
}

// Past a number, -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, or null.
const char* PastNumber(const char* at) {
  if (*at == '-') ++at;
  if (*at == '0') {
    ++at;  // nothing more before a point
  } else if (IsAsciiDigit(*at)) {
    at = PastDigits(at);
  } else {
    return nullptr;
  }
  if (*at == '.') {
    if (!IsAsciiDigit(*++at)) return nullptr;
    at = PastDigits(at);
  }
  if (*at == 'e' || *at == 'E') {
    ++at;
    if (*at == '+' || *at == '-') ++at;
    if (!IsAsciiDigit(*at)) return nullptr;
    at = PastDigits(at);
  }
  return at;
}

// Past true, false or null, or null.
const char* PastWord(const char* at) {
  for (const std::string_view word : {"true", "false", "null"}) {
    if (std::memcmp(at, word.data(), word.size()) == 0) return at + word.size();
  }
  return nullptr;
}

}  // namespace

bool JsonLineScanner::Scan(std::string_view line, std::size_t readable) {
  members_.clear();
  open_.clear();
  const char* begin = line.data();
  const std::size_t room = line.size() + 1 + ByteBlock::kSize;
  if (readable < room) {
    // Grown to the longest line yet, never shrunk.
    if (padded_.size() < room) padded_.resize(room);
    std::memcpy(padded_.data(), line.data(), line.size());
    std::memset(padded_.data() + line.size(), 0, 1 + ByteBlock::kSize);
    begin = padded_.data();
  }
  const char* const end = begin + line.size();
  // A text of the copy, as the same bytes of the line.
  const auto inLine = [&](const char* from, const char* to) {
    return std::string_view(line.data() + (from - begin), static_cast<std::size_t>(to - from));
  };
  const char* at = PastBlanks(begin);
  std::string_view name;  // the member whose value comes next, if in an object
  bool inMember = false;
  // A container's next entry begins: a member's name and colon in an
  // object. False where the name or colon is not there.
  const auto enter = [&](char container) {
    inMember = container == '{';
    if (!inMember) return true;
    at = PastBlanks(at);
    if (*at != '"') return false;
    const char* past = PastString(at);
    if (past == nullptr) return false;
    name = inLine(at + 1, past - 1);
    at = PastBlanks(past);
    if (*at != ':') return false;
    ++at;
    return true;
  };
  for (;;) {
    // A value.
    at = PastBlanks(at);
    const char c = *at;
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      at = PastBlanks(at + 1);
      if (*at == close) {
        ++at;  // an empty one
      } else {
        open_.push_back(c);
        if (!enter(c)) return false;
        continue;  // to its first entry's value
      }
    } else if (c == '"' || c == '-' || IsAsciiDigit(c)) {
      const char* past = c == '"' ? PastString(at) : PastNumber(at);
      if (past == nullptr) return false;
      if (inMember) members_.push_back({name, inLine(at, past), c == '"'});
      at = past;
    } else {
      at = PastWord(at);
      if (at == nullptr) return false;
    }
    // After a value: the next member or element, or the ends of containers.
    for (;;) {
      at = PastBlanks(at);
      if (open_.empty()) return at == end;
      const char container = open_.back();
      if (*at == ',') {
        ++at;
        if (!enter(container)) return false;
        break;
      }
      if (*at != (container == '{' ? '}' : ']')) return false;
      ++at;
      open_.pop_back();
    }
  }
}

}  // namespace convert
