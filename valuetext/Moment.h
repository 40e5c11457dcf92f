// A value with a fraction of a second after it, as logs write times
// (1000000000.123456), and the same moment counted in milliseconds,
// microseconds or nanoseconds (1000000000123). The fraction keeps the
// number of digits it was written with, so that a moment is written back
// exactly as it was read.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace valuetext {

inline constexpr unsigned kMostFractionDigits = 9;

// What follows the whole second: `digits` digits (0 for none) of which
// `nanoseconds` holds the value in nanoseconds.
struct Fraction {
  std::uint32_t nanoseconds = 0;
  unsigned digits = 0;

  friend bool operator==(const Fraction&, const Fraction&) = default;
};

// A value and its fraction. A moment before 1970 counts back: -1.25 is the
// whole second -2 and 0.75 after it, as a clock reads a quarter second
// before -1.
struct Moment {
  std::int32_t value = 0;
  Fraction fraction;

  friend bool operator==(const Moment&, const Moment&) = default;
};

// The units a number may count: seconds, or the digits of a second a
// smaller unit stands for (3 for milliseconds, 6 and 9).
enum class Unit : unsigned { kSeconds = 0, kMilliseconds = 3, kMicroseconds = 6, kNanoseconds = 9 };

constexpr unsigned DigitsOf(Unit unit) { return static_cast<unsigned>(unit); }

// The fraction digits a number in `unit` may have after its point, so that
// the moment has at most nine.
constexpr unsigned FractionDigitsAllowed(Unit unit) { return kMostFractionDigits - DigitsOf(unit); }

// The moment a number in `unit` names: the sign, the digits before the
// point (at least one) and those after it (at most FractionDigitsAllowed).
// Nothing where its whole seconds lie outside the 32-bit range.
std::optional<Moment> MomentOfDigits(std::string_view whole, std::string_view fraction,
                                     bool negative, Unit unit);

// The longest number WriteMomentTo writes: "-2147483648000000000" in
// nanoseconds, or a sign, ten digits, a point and nine.
inline constexpr std::size_t kLongestMoment = 21;

// The moment as a number in `unit`, with as many fraction digits as it
// holds beyond the unit's own (none for a moment without a fraction);
// written at `out`, whose end it returns.
char* WriteMomentTo(char* out, const Moment& moment, Unit unit);

}  // namespace valuetext
