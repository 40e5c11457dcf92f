// The forward filter done the plain way, one line at a time, to check the
// real one against: its lines found character by character, --strict's rule
// written out by hand.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DateText.h"
#include "ValueText.h"
#include "Zone.h"

namespace convert::testing {

// LF, CR LF or a lone CR ends a line; a last line needs no end; a UTF-8
// byte-order mark at the start is no part of the first line.
inline std::vector<std::string> ReferenceLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  const std::size_t start = text.starts_with("\xef\xbb\xbf") ? 3 : 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

// Blanks, a sign, digits, blanks; within 32 bits.
inline bool ReferenceWholeValue(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  const bool negative = line[i] == '-';
  if (line[i] == '+' || line[i] == '-') ++i;
  const std::size_t end = std::min(line.find_first_not_of("0123456789", i), line.size());
  if (end == i || line.find_first_not_of(" \t", end) != std::string::npos) return false;
  const std::string number = line.substr(i, end - i);
  const std::string significant =
      number.substr(std::min(number.find_first_not_of('0'), number.size()));
  if (significant.size() > 10) return false;
  const long long magnitude = significant.empty() ? 0 : std::stoll(significant);
  return magnitude <= 2147483647LL + (negative ? 1 : 0);
}

struct ReferenceOutput {
  std::string out;
  std::vector<std::uint64_t> refused;  // line numbers, from 1
};

inline ReferenceOutput ReferenceFilter(const std::string& text, bool strict) {
  ReferenceOutput expected;
  std::uint64_t number = 0;
  for (const std::string& line : ReferenceLines(text)) {
    ++number;
    if (strict && !ReferenceWholeValue(line)) {
      expected.refused.push_back(number);
      expected.out += "\n";  // an empty line in its place
      continue;
    }
    const std::int32_t value = valuetext::ReadValue(line);
    expected.out +=
        valuetext::WriteValue(value) + "\t" + valuetext::DateTimeFieldText(value) + "\n";
  }
  return expected;
}

// Wide enough for any count of nanoseconds the tests write, with room.
__extension__ typedef __int128 RefWide;

// A moment written as a number in the unit of `unitDigits`: its digits,
// with the point moved.
inline std::string RefNumber(std::int32_t value, const std::string& fraction, unsigned unitDigits) {
  RefWide count = value;
  for (const char c : fraction) count = count * 10 + (c - '0');
  std::size_t after = fraction.size();
  for (; after < unitDigits; ++after) count *= 10;
  after -= unitDigits;
  const bool negative = count < 0;
  std::string digits = std::to_string(static_cast<unsigned long long>(negative ? -count : count));
  if (digits.size() <= after) digits.insert(0, after + 1 - digits.size(), '0');
  if (after > 0) digits.insert(digits.size() - after, ".");
  return (negative ? "-" : "") + digits;
}

inline std::string RefFractionDigits(const valuetext::Fraction& fraction) {
  std::string digits = std::to_string(1000000000 + fraction.nanoseconds).substr(1);
  return digits.substr(0, fraction.digits);
}

// --to-value on a stream, one line at a time, each read as the same text
// given as an argument is: the value, or an empty line for a refused one.
inline ReferenceOutput ReferenceDates(const std::string& text) {
  ReferenceOutput expected;
  std::uint64_t number = 0;
  for (const std::string& line : ReferenceLines(text)) {
    ++number;
    const valuetext::DateAnswer answer =
        valuetext::ValueOfDateText(line, timerules::CurrentZoneSettings());
    if (answer.value) {
      expected.out += RefNumber(*answer.value, RefFractionDigits(answer.fraction), 0) + "\n";
    } else {
      expected.refused.push_back(number);
      expected.out += "\n";
    }
  }
  return expected;
}

}  // namespace convert::testing
