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

// Whether any digit of `digits` is not a 0.
inline bool RefHasNonZero(const std::string& digits) {
  return digits.find_first_not_of('0') != std::string::npos;
}

// 1 less a fraction, in as many digits as `digits` has: 10^n - digits.
inline std::string RefComplement(const std::string& digits) {
  std::string result = digits;
  int borrow = 0;
  for (std::size_t k = digits.size(); k-- > 0;) {
    int d = 0 - (digits[k] - '0') - borrow;
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += 10;
    result[k] = static_cast<char>('0' + d);
  }
  return result;
}

// A moment written as a number in the unit of `unitDigits`: its digits,
// with the point moved; below 0, counted from 0.
inline std::string RefNumber(std::int32_t value, const std::string& fraction, unsigned unitDigits) {
  const bool negative = value < 0;
  long long whole = value;
  std::string after = fraction;
  if (negative) {
    whole = -whole;
    if (RefHasNonZero(fraction)) {
      --whole;
      after = RefComplement(fraction);
    }
  }
  if (after.size() < unitDigits) after.append(unitDigits - after.size(), '0');
  std::string digits = std::to_string(whole) + after.substr(0, unitDigits);
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  const std::string point = after.size() > unitDigits ? "." + after.substr(unitDigits) : "";
  return (negative ? "-" : "") + digits + point;
}

inline std::string RefFractionDigits(const valuetext::Fraction& fraction) {
  std::string digits = std::to_string(1000000000 + fraction.nanoseconds).substr(1);
  return digits.substr(0, fraction.digits) + std::string(fraction.beyond);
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
