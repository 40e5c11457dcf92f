// The --strict rule: a value's text must be a whole value and nothing else.
// Blanks (spaces and tabs, Blanks.h) may stand around it, and a sign before its
// digits; the number must fit the 32-bit range. Text that passes reads as
// the same value under the window's reading rule (ReadValue).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Blanks.h"
#include "Digits.h"
#include "Moment.h"
#include "Refusal.h"
#include "Settings.h"
#include "ValueText.h"

namespace convert {

// Why a text is no whole value.
enum class ValueFault {
  kNone,
  kNotANumber,
  kOutOfRange,
  // A value in range whose moment the zone has no local time for: before
  // the zone's first moment. Inside text it is left as it is; a whole line
  // shows "(null)", as the window does.
  kNoLocalTime,
  // Under --unit=auto, a number of digits that no unit has (UnitByDigits.h).
  kNoUnit,
};

// The shape of a number as a whole line or a picked field holds it, the
// one grammar of --strict: blanks, a sign, digits (at least one), a point
// and the digits after it or no point, blanks. Fed piece by piece, for
// lines of any length; it keeps where the digits stand, counted from the
// text's start, and the whole digits' magnitude.
class NumberShape {
 public:
  // `keepMagnitude`: count the whole digits' value as they pass, for a
  // caller that does not hold them.
  explicit NumberShape(bool keepMagnitude = true) : keepMagnitude_(keepMagnitude) {}
  void Feed(std::string_view piece);
  // Whether the text so far is a number of that shape.
  bool IsNumber() const {
    return stage_ == Stage::kDigits || stage_ == Stage::kFraction ||
           stage_ == Stage::kTrailingBlanks;
  }
  bool HasPoint() const { return hasPoint_; }
  bool Negative() const { return negative_; }
  // The whole digits' value, held at kMagnitudeCap once past the range
  // (where it is kept).
  std::int64_t Magnitude() const { return magnitude_; }
  // Where the whole digits and the fraction's stand: [at, at + size).
  std::size_t WholeAt() const { return wholeAt_; }
  std::size_t WholeSize() const { return wholeSize_; }
  std::size_t FractionAt() const { return fractionAt_; }
  std::size_t FractionSize() const { return fractionSize_; }

 private:
  enum class Stage { kLeadingBlanks, kAfterSign, kDigits, kFraction, kTrailingBlanks, kOther };
  bool keepMagnitude_;
  Stage stage_ = Stage::kLeadingBlanks;
  bool negative_ = false;
  bool hasPoint_ = false;
  std::int64_t magnitude_ = 0;
  std::size_t fed_ = 0;  // bytes before the piece being fed
  std::size_t wholeAt_ = 0;
  std::size_t wholeSize_ = 0;
  std::size_t fractionAt_ = 0;
  std::size_t fractionSize_ = 0;
};

inline void NumberShape::Feed(std::string_view piece) {
  // One dispatch a piece, then the stages in their order, each a tight
  // loop, and inline: a field's number is read this way for every line of a
  // CSV, where a switch a stage cost a tenth of the run.
  const char* const begin = piece.data();
  const char* const end = begin + piece.size();
  const char* at = begin;
  const std::size_t before = fed_;  // the bytes fed before this piece
  const auto offset = [&](const char* p) { return before + static_cast<std::size_t>(p - begin); };
  const auto digitsFrom = [&](std::size_t& count) {
    const char* const first = at;
    while (at < end && timerules::IsAsciiDigit(*at)) ++at;
    count += static_cast<std::size_t>(at - first);
    return first;
  };
  fed_ += piece.size();
  switch (stage_) {
    case Stage::kLeadingBlanks:
      while (at < end && valuetext::IsBlank(*at)) ++at;
      if (at == end) return;
      stage_ = Stage::kAfterSign;
      if (*at == '+' || *at == '-') negative_ = *at++ == '-';
      [[fallthrough]];
    case Stage::kAfterSign:
      if (at == end) return;
      if (!timerules::IsAsciiDigit(*at)) {
        stage_ = Stage::kOther;
        return;
      }
      stage_ = Stage::kDigits;
      wholeAt_ = offset(at);
      [[fallthrough]];
    case Stage::kDigits: {
      const char* const first = digitsFrom(wholeSize_);
      if (keepMagnitude_) {
        for (const char* digit = first; digit < at; ++digit) {
          magnitude_ = std::min(valuetext::kMagnitudeCap, magnitude_ * 10 + (*digit - '0'));
        }
      }
      if (at == end) return;
      if (*at != '.') break;  // on to what follows the number
      hasPoint_ = true;
      fractionAt_ = offset(++at);
      stage_ = Stage::kFraction;
      [[fallthrough]];
    }
    case Stage::kFraction:
      digitsFrom(fractionSize_);
      if (at == end) return;
      break;
    case Stage::kTrailingBlanks:
      break;
    case Stage::kOther:
      return;
  }
  // After the number: blanks, and nothing else.
  while (at < end && valuetext::IsBlank(*at)) ++at;
  stage_ = at == end ? Stage::kTrailingBlanks : Stage::kOther;
}

// --strict's check of a whole line, fed piece by piece: a number of that
// shape without a point, within the 32-bit range.
class WholeValueCheck {
 public:
  void Feed(std::string_view piece) { shape_.Feed(piece); }
  ValueFault Fault() const;

 private:
  NumberShape shape_;
};

ValueFault CheckWholeValue(std::string_view text);

// The value of `digits` (ASCII digits, at least one) with the sign given,
// or nothing beyond the 32-bit range. Inline: inside text it runs for
// every value of a log.
inline std::optional<std::int32_t> SignedDigitsValue(std::string_view digits, bool negative) {
  constexpr std::size_t kMostSignificant = 10;  // 2147483648
  if (digits.size() > kMostSignificant) {
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits.size() > kMostSignificant) return std::nullopt;
  }
  std::int64_t magnitude = 0;
  if (digits.size() >= timerules::kWordDigits) {
    magnitude = timerules::EightDigitsValue(timerules::LoadWord(digits.data()));
    digits.remove_prefix(timerules::kWordDigits);
  }
  for (const char c : digits) magnitude = magnitude * 10 + (c - '0');
  const std::int64_t largest =
      negative ? valuetext::kLargestMagnitude : valuetext::kLargestMagnitude - 1;
  if (magnitude > largest) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// The same check on a text held whole, and its value where it passes, in
// one pass: an argument's under --strict (CheckWholeValue). A picked field
// is read by ReadWholeMoment below, which takes a fraction too.
struct WholeValue {
  ValueFault fault = ValueFault::kNone;
  std::int32_t value = 0;
};
WholeValue ReadWholeValue(std::string_view text);

// A picked field's number: as ReadWholeValue reads it, in the settings'
// unit or the one its digits tell, and with a point and a fraction after
// it (1000000000.123456); its whole seconds must fit the 32-bit range.
struct WholeMoment {
  ValueFault fault = ValueFault::kNone;
  valuetext::Moment moment;
};
WholeMoment ReadWholeMoment(std::string_view text, const Settings& settings);
// The same for a number already parted: its sign, its digits, and those
// after its point where it has one.
WholeMoment MomentOfNumber(bool negative, std::string_view whole,
                           std::optional<std::string_view> fractionDigits,
                           const Settings& settings);

// The message for a fault: "not a whole number", "outside the 32-bit range".
Refusal RefusalOf(ValueFault fault);

}  // namespace convert
