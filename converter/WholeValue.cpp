#include "WholeValue.h"

#include <algorithm>
#include <optional>

#include "Blanks.h"
#include "Digits.h"
#include "Messages.h"
#include "UnitByDigits.h"
#include "ValueText.h"

namespace convert {
namespace {

using timerules::IsAsciiDigit;
using valuetext::IsBlank;
using valuetext::kLargestMagnitude;
using valuetext::kMagnitudeCap;

}  // namespace

ValueFault WholeValueCheck::Fault() const {
  if (!shape_.IsNumber() || shape_.HasPoint()) return ValueFault::kNotANumber;
  const std::int64_t largest = shape_.Negative() ? kLargestMagnitude : kLargestMagnitude - 1;
  return shape_.Magnitude() > largest ? ValueFault::kOutOfRange : ValueFault::kNone;
}

ValueFault CheckWholeValue(std::string_view text) { return ReadWholeValue(text).fault; }

namespace {

// A number of NumberShape's shape, held whole.
struct NumberParts {
  bool negative = false;
  std::string_view whole;
  std::optional<std::string_view> fraction;  // after a point, perhaps empty
};

std::optional<NumberParts> SplitNumber(std::string_view text) {
  NumberShape shape(false);  // SignedDigitsValue reads the digits held
  shape.Feed(text);
  if (!shape.IsNumber()) return std::nullopt;
  NumberParts parts;
  parts.negative = shape.Negative();
  parts.whole = text.substr(shape.WholeAt(), shape.WholeSize());
  if (shape.HasPoint()) parts.fraction = text.substr(shape.FractionAt(), shape.FractionSize());
  return parts;
}

// The value of a number without a point.
WholeValue WholeValueOf(const NumberParts& parts) {
  const std::optional<std::int32_t> value = SignedDigitsValue(parts.whole, parts.negative);
  if (!value) return {ValueFault::kOutOfRange, 0};
  return {ValueFault::kNone, *value};
}

}  // namespace

WholeValue ReadWholeValue(std::string_view text) {
  const std::optional<NumberParts> parts = SplitNumber(text);
  if (!parts || parts->fraction) return {ValueFault::kNotANumber, 0};
  return WholeValueOf(*parts);
}

WholeMoment ReadWholeMoment(std::string_view text, const Settings& settings) {
  const std::optional<NumberParts> parts = SplitNumber(text);
  if (!parts) return {ValueFault::kNotANumber, {}};
  return MomentOfNumber(parts->negative, parts->whole, parts->fraction, settings);
}

WholeMoment MomentOfNumber(bool negative, std::string_view whole,
                           std::optional<std::string_view> fractionDigits,
                           const Settings& settings) {
  const std::optional<valuetext::Unit> unit = UnitOfNumber(settings, whole.size());
  if (!unit) return {ValueFault::kNoUnit, {}};
  // Whole seconds, what most fields hold, the short way.
  if (!fractionDigits && *unit == valuetext::Unit::kSeconds) {
    const WholeValue value = WholeValueOf({negative, whole, std::nullopt});
    return {value.fault, {value.value, {}}};
  }
  const std::string_view fraction = fractionDigits.value_or(std::string_view());
  if (fractionDigits && (fraction.empty() || fraction.size() > valuetext::kLongestFraction)) {
    return {ValueFault::kNotANumber, {}};
  }
  const std::optional<valuetext::Moment> moment =
      valuetext::MomentOfDigits(whole, fraction, negative, *unit);
  if (!moment) return {ValueFault::kOutOfRange, {}};
  return {ValueFault::kNone, *moment};
}

Refusal RefusalOf(ValueFault fault) {
  switch (fault) {
    case ValueFault::kNone:
      break;
    case ValueFault::kNotANumber:
      // TRANSLATORS: --strict refused a value given as an argument; %s is
      // the argument, quoted.
      return {N_("%s: not a whole number"),
              // TRANSLATORS: --strict refused a line of a stream: the
              // stream's name ("standard input" or a quoted file name), the
              // line's number and the line, quoted.
              N_("%s, line %s: %s: not a whole number"),
              // TRANSLATORS: --strict refused a picked field: the stream's
              // name, the line's number, the field's number and the field,
              // quoted.
              N_("%s, line %s, field %s: %s: not a whole number"),
              {}};
    case ValueFault::kOutOfRange:
      return {N_("%s: outside the 32-bit range"),
              N_("%s, line %s: %s: outside the 32-bit range"),
              N_("%s, line %s, field %s: %s: outside the 32-bit range"),
              {}};
    case ValueFault::kNoLocalTime:
      return {N_("%s: has no local time in this zone"),
              N_("%s, line %s: %s: has no local time in this zone"),
              N_("%s, line %s, field %s: %s: has no local time in this zone"),
              {}};
    case ValueFault::kNoUnit:
      // TRANSLATORS: --unit=auto tells a number's unit by its digits: 10
      // for seconds, 13 for milliseconds, 16 and 19; this one has a count
      // no unit has, such as 11.
      return {N_("%s: no unit has this many digits"),
              N_("%s, line %s: %s: no unit has this many digits"),
              N_("%s, line %s, field %s: %s: no unit has this many digits"),
              {}};
  }
  return {};
}

}  // namespace convert
