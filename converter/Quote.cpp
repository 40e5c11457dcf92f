#include "Quote.h"

#include <algorithm>
#include <array>

#include "Messages.h"

namespace convert {
namespace {

constexpr std::string_view kEllipsis = "\u2026";
constexpr std::string_view kAsciiEllipsis = "...";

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
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

// The code point of a valid sequence.
char32_t CodePoint(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead;
  constexpr std::array<unsigned char, 5> kLeadBits = {0, 0, 0x1f, 0x0f, 0x07};
  char32_t code = lead & kLeadBits[sequence.size()];
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    code = code << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3f);
  }
  return code;
}

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Characters a terminal does not show as themselves, in order: controls
// (C0, DEL, C1), and every format character (Unicode's Cf: the soft hyphen,
// the zero-width spaces and joiners, the bidirectional controls, which
// reorder what follows them, the invisible operators, the byte-order mark,
// the tags), with the other characters that draw as nothing: the combining
// grapheme joiner, the Hangul fillers, the variation selectors, and the
// line and paragraph separators, and the two noncharacters at the end of
// the first plane.
constexpr std::array<CodeRange, 28> kHidden = {{
    {0x00, 0x1f},       {0x7f, 0x9f},       {0xad, 0xad},       {0x34f, 0x34f},
    {0x600, 0x605},     {0x61c, 0x61c},     {0x6dd, 0x6dd},     {0x70f, 0x70f},
    {0x890, 0x891},     {0x8e2, 0x8e2},     {0x115f, 0x1160},   {0x17b4, 0x17b5},
    {0x180b, 0x180f},   {0x200b, 0x200f},   {0x2028, 0x202e},   {0x2060, 0x206f},
    {0x3164, 0x3164},   {0xfe00, 0xfe0f},   {0xfeff, 0xfeff},   {0xffa0, 0xffa0},
    {0xfff9, 0xfffb},   {0xfffe, 0xffff},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
    {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0000, 0xe0fff},
}};

bool IsHidden(char32_t c) {
  return std::any_of(kHidden.begin(), kHidden.end(),
                     [c](const CodeRange& range) { return c >= range.first && c <= range.last; });
}

// A byte as $'…' writes it: a letter escape, or three octal digits, so that
// a digit after it cannot join it.
void AppendEscape(std::string& out, unsigned char byte) {
  constexpr std::array<char, 7> kLetters = {'a', 'b', 't', 'n', 'v', 'f', 'r'};  // 7 .. 13
  out += '\\';
  if (byte >= '\a' && byte <= '\r') {
    out += kLetters[byte - '\a'];
    return;
  }
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

// The quoted text, built in the shell's two kinds of quotes.
class ShellQuote {
 public:
  explicit ShellQuote(std::string& out) : out_(out) { out_.assign(1, '\''); }

  // A character shown as itself, or a run of printable ASCII without '.
  void Shown(std::string_view sequence) {
    Plain();
    if (sequence == "'") {
      out_ += "'\\''";  // close, an escaped quote, open again
    } else {
      out_.append(sequence);
    }
  }

  void Escaped(std::string_view bytes) {
    if (!escaping_) out_ += "'$'";  // close the plain quote, open $'
    escaping_ = true;
    for (const char byte : bytes) AppendEscape(out_, static_cast<unsigned char>(byte));
  }

  void Close() { out_ += '\''; }

 private:
  void Plain() {
    if (escaping_) out_ += "''";  // close $', open a plain quote
    escaping_ = false;
  }

  std::string& out_;
  bool escaping_ = false;
};

}  // namespace

std::string Quoted(std::string_view text) { return Quoted(text, messages::ShowsUnicode()); }

std::string Quoted(std::string_view text, bool unicodeShown) {
  std::string out;
  QuoteInto(out, text, unicodeShown);
  return out;
}

void QuoteInto(std::string& out, std::string_view text, bool unicodeShown) {
  ShellQuote quote(out);
  std::size_t shown = 0;
  for (; !text.empty() && shown < kLongestShown; ++shown) {
    // Most of what is quoted is printable ASCII, taken a run at a time.
    std::size_t plain = 0;
    const std::size_t most = std::min(text.size(), kLongestShown - shown);
    while (plain < most && text[plain] >= ' ' && text[plain] < '\x7f' && text[plain] != '\'') {
      ++plain;
    }
    if (plain > 0) {
      quote.Shown(text.substr(0, plain));
      text.remove_prefix(plain);
      shown += plain - 1;
      continue;
    }
    const std::size_t length = ValidSequenceLength(text);
    const std::string_view sequence = text.substr(0, std::max<std::size_t>(length, 1));
    const bool shown = length == 1 || (length > 1 && unicodeShown);
    if (!shown || IsHidden(CodePoint(sequence))) {
      quote.Escaped(sequence);
    } else {
      quote.Shown(sequence);
    }
    text.remove_prefix(sequence.size());
  }
  quote.Close();
  if (!text.empty()) out += unicodeShown ? kEllipsis : kAsciiEllipsis;
}

}  // namespace convert
