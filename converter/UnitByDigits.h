// --unit=auto: each number's digits tell the unit it counts, as the clocks
// that write them count from March 1973 to 2038: 9 or 10 digits of
// seconds, 12 or 13 of milliseconds, 15 or 16 of microseconds, 18 or 19 of
// nanoseconds. The way back tells the unit by a date's fraction: 3 digits
// are milliseconds, 6 microseconds, 9 nanoseconds, any other seconds, so
// that each unit's whole numbers come back as they were written.
#pragma once

#include <cstddef>
#include <optional>

#include "FieldList.h"
#include "Moment.h"
#include "Settings.h"

namespace convert {

// The digit counts --in-text picks under --unit=auto.
inline constexpr DigitRange kDigitsByUnit{9, 19};

// The unit a number of `digits` whole digits (a sign left out) counts:
// seconds for 10 digits or fewer, as a whole line's or a field's small
// number is; nothing for 11, 14, 17 or more than 19, which no unit has.
constexpr std::optional<valuetext::Unit> UnitOfDigits(std::size_t digits) {
  if (digits <= 10) return valuetext::Unit::kSeconds;
  if (digits == 12 || digits == 13) return valuetext::Unit::kMilliseconds;
  if (digits == 15 || digits == 16) return valuetext::Unit::kMicroseconds;
  if (digits == 18 || digits == 19) return valuetext::Unit::kNanoseconds;
  return std::nullopt;
}

// The unit a date's value is written in, told by its fraction.
constexpr valuetext::Unit UnitOfFraction(const valuetext::Fraction& fraction) {
  if (!fraction.beyond.empty()) return valuetext::Unit::kSeconds;
  switch (fraction.digits) {
    case 3:
      return valuetext::Unit::kMilliseconds;
    case 6:
      return valuetext::Unit::kMicroseconds;
    case 9:
      return valuetext::Unit::kNanoseconds;
    default:
      return valuetext::Unit::kSeconds;
  }
}

// The unit of a number picked with `digits` whole digits: the settings'
// own, or the one its digits tell.
constexpr std::optional<valuetext::Unit> UnitOfNumber(const Settings& settings,
                                                      std::size_t digits) {
  if (!settings.unitByDigits) return settings.unit;
  return UnitOfDigits(digits);
}

// The unit the value of a date with `fraction` is written in.
constexpr valuetext::Unit UnitOfAnswer(const Settings& settings,
                                       const valuetext::Fraction& fraction) {
  return settings.unitByDigits ? UnitOfFraction(fraction) : settings.unit;
}

}  // namespace convert
