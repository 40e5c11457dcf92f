#include "IncomingText.h"

#include <algorithm>

#include "Digits.h"

namespace window {
namespace {

// UTF-8 of the characters that become ASCII.
constexpr std::string_view kFullWidthZero = "\xef\xbc\x90";     // U+FF10
constexpr std::string_view kFullWidthPlus = "\xef\xbc\x8b";     // U+FF0B
constexpr std::string_view kFullWidthMinus = "\xef\xbc\x8d";    // U+FF0D
constexpr std::string_view kMinusSign = "\xe2\x88\x92";         // U+2212
constexpr std::string_view kIdeographicSpace = "\xe3\x80\x80";  // U+3000
constexpr std::string_view kNoBreakSpace = "\xc2\xa0";          // U+00A0
constexpr std::string_view kFullWidthComma = "\xef\xbc\x8c";    // U+FF0C
constexpr std::size_t kDigitsPerGroup = 3;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// The ASCII character that the three bytes at the start of `text` stand
// for, or 0.
char AsciiCounterpart(std::string_view text) {
  if (text.size() < 3) return 0;
  const std::string_view three = text.substr(0, 3);
  // U+FF10..U+FF19: EF BC 90..99.
  if (three.substr(0, 2) == kFullWidthZero.substr(0, 2)) {
    const auto last = static_cast<unsigned char>(three[2]);
    const auto zero = static_cast<unsigned char>(kFullWidthZero[2]);
    if (last >= zero && last <= zero + 9) return static_cast<char>('0' + (last - zero));
  }
  if (three == kFullWidthPlus) return '+';
  if (three == kFullWidthMinus || three == kMinusSign) return '-';
  if (three == kIdeographicSpace) return ' ';
  return 0;
}

// The length of a blank at the start of `text`: a character of code 32 or
// less, U+00A0 or U+3000; 0 for anything else.
std::size_t BlankAtStart(std::string_view text) {
  if (text.empty()) return 0;
  if (static_cast<unsigned char>(text.front()) <= ' ') return 1;
  if (text.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (text.starts_with(kIdeographicSpace)) return kIdeographicSpace.size();
  return 0;
}

std::size_t BlankAtEnd(std::string_view text) {
  if (text.empty()) return 0;
  if (static_cast<unsigned char>(text.back()) <= ' ') return 1;
  if (text.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
  if (text.ends_with(kIdeographicSpace)) return kIdeographicSpace.size();
  return 0;
}

std::string_view WithoutBlanksAtEnds(std::string_view text) {
  while (const std::size_t blank = BlankAtStart(text)) text.remove_prefix(blank);
  while (const std::size_t blank = BlankAtEnd(text)) text.remove_suffix(blank);
  return text;
}

// `text` without the commas of its digit groups, if it is a number written
// in groups of exactly three ("-1,000,000"); otherwise nothing.
std::string WithoutGroupCommas(std::string_view text) {
  std::string digits;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    digits += text.front();
    text.remove_prefix(1);
  }
  std::size_t group = 0;  // digits in the group being read
  bool grouped = false;
  for (std::size_t i = 0; i < text.size();) {
    if (timerules::IsAsciiDigit(text[i])) {
      digits += text[i++];
      ++group;
      // The first group has one to three digits; each after it, three.
      if (group > kDigitsPerGroup) return {};
      continue;
    }
    const std::size_t comma = text[i] == ','                                ? 1
                              : text.substr(i).starts_with(kFullWidthComma) ? kFullWidthComma.size()
                                                                            : 0;
    if (comma == 0 || group == 0 || (grouped && group != kDigitsPerGroup)) return {};
    grouped = true;
    group = 0;
    i += comma;
  }
  if (!grouped || group != kDigitsPerGroup) return {};
  return digits;
}

}  // namespace

std::string TypedText(std::string_view incoming) {
  std::string text;
  text.reserve(incoming.size());
  while (!incoming.empty()) {
    if (const char ascii = AsciiCounterpart(incoming)) {
      text += ascii;
      incoming.remove_prefix(3);
    } else {
      text += incoming.front();
      incoming.remove_prefix(1);
    }
  }
  return text;
}

std::string PastedText(std::string_view incoming) {
  const std::string typed = TypedText(incoming);
  const std::string_view trimmed = WithoutBlanksAtEnds(typed);
  std::string ungrouped = WithoutGroupCommas(trimmed);
  return ungrouped.empty() ? std::string(trimmed) : ungrouped;
}

std::string FittedText(std::string_view text, std::size_t room) {
  std::size_t characters = 0;
  std::size_t end = 0;
  for (; end < text.size(); ++end) {
    if (IsContinuationByte(text[end])) continue;
    if (characters == room) break;
    ++characters;
  }
  return std::string(text.substr(0, end));
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t characters = 0;
  for (const char c : text) {
    if (!IsContinuationByte(c)) ++characters;
  }
  return characters;
}

std::string InsertionThatFits(std::string_view incoming, std::string_view field,
                              std::string_view replaced) {
  const std::size_t kept =
      CharacterCount(field) - std::min(CharacterCount(field), CharacterCount(replaced));
  return FittedText(incoming, kept >= kTypingLimit ? 0 : kTypingLimit - kept);
}

}  // namespace window
