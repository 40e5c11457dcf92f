/*
 * Decides whether a text is one number with nothing but blanks around it, and reads its value.
 * WholeValueCheck does so for a text that comes in pieces, holding its stage and magnitude between
 * calls, while ReadWholeValue and ReadWholeMoment scan a text that is all there. WholeValueCheck
 * and ReadWholeValue must accept the same texts, because the strict line filter uses one or the
 * other depending on whether a line runs across blocks.
 */
#include "WholeValue.h"

#include <algorithm>

#include "Blanks.h"
#include "Digits.h"
#include "Messages.h"
#include "ValueText.h"

namespace convert {
namespace {

using timerules::IsAsciiDigit;
using valuetext::IsBlank;
using valuetext::kLargestMagnitude;
using valuetext::kMagnitudeCap;

}  // namespace

// Traced for "-12 ": the sign sets negative_, the digits bring the magnitude to 1 and then 12, and
// the blank leads to kTrailingBlanks, where a further digit would make it kOther.
void WholeValueCheck::Feed(std::string_view piece) {
  for (const char c : piece) {
    switch (stage_) {
      case Stage::kLeadingBlanks:
        if (IsBlank(c)) break;
        if (c == '+' || c == '-') {
          negative_ = c == '-';
          stage_ = Stage::kAfterSign;
          break;
        }
        // With no sign, the first character that is not blank is judged as one after a sign is.
        [[fallthrough]];
      case Stage::kAfterSign:
        stage_ = IsAsciiDigit(c) ? Stage::kDigits : Stage::kOther;
        if (IsAsciiDigit(c)) magnitude_ = c - '0';
        break;
      case Stage::kDigits:
        if (IsAsciiDigit(c)) {
          // Held at the cap so that a long row of digits cannot overflow. The cap must lie above
          // kLargestMagnitude, or Fault would miss a number that is too large.
          magnitude_ = std::min(kMagnitudeCap, magnitude_ * 10 + (c - '0'));
        } else {
          stage_ = IsBlank(c) ? Stage::kTrailingBlanks : Stage::kOther;
        }
        break;
      case Stage::kTrailingBlanks:
        if (!IsBlank(c)) stage_ = Stage::kOther;
        break;
      case Stage::kOther:
        // No later character can mend the text, so the rest goes unread.
        return;
    }
  }
}

ValueFault WholeValueCheck::Fault() const {
  // An empty text, blanks alone or a sign without digits end in an earlier stage and are no
  // number.
  if (stage_ != Stage::kDigits && stage_ != Stage::kTrailingBlanks) return ValueFault::kNotANumber;
  // The negative side reaches one further: -2147483648 is in range, 2147483648 is not.
  const std::int64_t largest = negative_ ? kLargestMagnitude : kLargestMagnitude - 1;
  return magnitude_ > largest ? ValueFault::kOutOfRange : ValueFault::kNone;
}

ValueFault CheckWholeValue(std::string_view text) { return ReadWholeValue(text).fault; }

WholeValue ReadWholeValue(std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end && IsBlank(*at)) ++at;
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  const char* const digits = at;
  while (at < end && IsAsciiDigit(*at)) ++at;
  const std::string_view number(digits, static_cast<std::size_t>(at - digits));
  while (at < end && IsBlank(*at)) ++at;
  // Form is judged before range, as in Fault: 99999999999x is not a number rather than out of
  // range.
  if (number.empty() || at < end) return {ValueFault::kNotANumber, 0};
  const std::optional<std::int32_t> value = SignedDigitsValue(number, negative);
  if (!value) return {ValueFault::kOutOfRange, 0};
  return {ValueFault::kNone, *value};
}

WholeMoment ReadWholeMoment(std::string_view text, valuetext::Unit unit) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at < end && IsBlank(*at)) ++at;
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  const char* const digits = at;
  while (at < end && IsAsciiDigit(*at)) ++at;
  const std::string_view number(digits, static_cast<std::size_t>(at - digits));
  std::string_view fraction;
  if (at < end && *at == '.') {
    const char* const first = ++at;
    while (at < end && IsAsciiDigit(*at)) ++at;
    fraction = std::string_view(first, static_cast<std::size_t>(at - first));
    // "12." and a fraction longer than the unit allows are refused, not rounded; ".5" fails below
    // for want of a whole part.
    if (fraction.empty() || fraction.size() > valuetext::FractionDigitsAllowed(unit)) {
      return {ValueFault::kNotANumber, {}};
    }
  }
  while (at < end && IsBlank(*at)) ++at;
  if (number.empty() || at < end) return {ValueFault::kNotANumber, {}};
  // The sign is passed on its own, since the whole part of -0.5 is 0 and cannot carry it.
  const std::optional<valuetext::Moment> moment =
      valuetext::MomentOfDigits(number, fraction, negative, unit);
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
  }
  return {};
}

}  // namespace convert
