/*
 * Walks the text one UTF-8 sequence at a time, copying valid sequences and writing controls and
 * stray bytes as escapes. ValidSequenceLength measures what comes next, and that length decides
 * both how it is written and how far the walk moves. It reads the first byte unchecked, so it
 * needs a non-empty text, which the loop in Quoted ensures.
 */
#include "Quote.h"

#include <algorithm>
#include <array>

namespace convert {
namespace {

constexpr unsigned char kDelete = 0x7f;
constexpr std::string_view kEllipsis = "\u2026";

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t ValidSequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;   // the second byte's range, narrowed to refuse
  unsigned char high = 0xbf;  // overlong forms, surrogates and > U+10FFFF
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  // The size test comes first, so a sequence cut off by the end of the text gives 0 before its
  // missing bytes are read.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

// U+0080..U+009F, which some terminals obey as controls.
bool IsC1Control(std::string_view sequence) {
  return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xc2 &&
         static_cast<unsigned char>(sequence[1]) <= 0x9f;
}

void AppendHex(std::string& out, unsigned char byte) {
  constexpr std::string_view kHex = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xf];
}

void AppendControl(std::string& out, unsigned char c) {
  constexpr std::array<char, 7> kLetters = {'a', 'b', 't', 'n',
                                            'v', 'f', 'r'};  // \a = 7 .. \r = 13
  if (c >= '\a' && c <= '\r') {
    out += '\\';
    // A line feed is 10, and 10 - 7 = 3 picks 'n'.
    out += kLetters[c - '\a'];
  } else {
    out += '\\';
    // Always three digits, so a digit that follows in the text stays apart: 27 gives 0, 3, 3.
    out += static_cast<char>('0' + (c >> 6));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string out = "'";
  std::size_t shown = 0;
  while (!text.empty()) {
    // Tested before counting, so exactly 64 characters get no ellipsis; an escaped one counts
    // once, however long its escape.
    if (shown == kLongestShown) {
      out += kEllipsis;
      break;
    }
    ++shown;
    const auto c = static_cast<unsigned char>(text.front());
    const std::size_t length = ValidSequenceLength(text);
    if (length == 0 || IsC1Control(text.substr(0, length))) {
      // An invalid byte has length 0 but must still consume one byte, or the loop would never end.
      // U+0085 has length 2 and becomes \xc2\x85.
      for (std::size_t i = 0; i < std::max<std::size_t>(length, 1); ++i) {
        AppendHex(out, static_cast<unsigned char>(text[i]));
      }
      text.remove_prefix(std::max<std::size_t>(length, 1));
      continue;
    }
    if (c < ' ') {
      AppendControl(out, c);
    } else if (c == kDelete) {
      AppendHex(out, c);
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  out += "'";
  return out;
}

}  // namespace convert
