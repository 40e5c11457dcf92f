// A value with a fraction of a second after it, as logs write times
// (1000000000.123456), and the same moment counted in milliseconds,
// microseconds or nanoseconds (1000000000123). The fraction keeps the
// number of digits it was written with, so that a moment is written back
// exactly as it was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace valuetext {

// The digits of a fraction that are counted, in nanoseconds; any after
// them are kept as text, and written back as they came.
inline constexpr unsigned kMostFractionDigits = 9;
// The most digits a fraction may have: far beyond any clock (GNU find
// writes ten), and short enough for a reader to hold back while the rest of
// a number is still to come.
inline constexpr std::size_t kLongestFraction = 1000;

// What follows the whole second: `digits` digits (0 for none) of which
// `nanoseconds` holds the value in nanoseconds, and, where there are more
// than nine, the rest, `beyond`, as they were written. The text `beyond`
// points into must outlive the fraction. A fraction that a sign turned
// about (-1.0000000001 is the second -2 and .9999999999 after it) is
// `turned`: its nanoseconds are its own, but `beyond` holds the digits as
// written, and its own are their complement.
struct Fraction {
  constexpr Fraction() = default;
  constexpr Fraction(std::uint32_t nanoseconds_, unsigned digits_, std::string_view beyond_ = {},
                     bool turned_ = false)
      : nanoseconds(nanoseconds_), digits(digits_), beyond(beyond_), turned(turned_) {}

  std::uint32_t nanoseconds = 0;
  unsigned digits = 0;  // [0, 9]
  std::string_view beyond;
  bool turned = false;

  friend bool operator==(const Fraction&, const Fraction&) = default;
};

// Writes the digits past the ninth of `fraction` at `out`, or those of one
// less it where `complement` (the fraction a sign turns about); returns
// their end.
char* PutBeyondDigits(char* out, const Fraction& fraction, bool complement);

// Whether any digit past the ninth is not a 0.
bool HasBeyond(const Fraction& fraction);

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

// The moment a number in `unit` names: the sign, the digits before the
// point (at least one) and those after it (at most kLongestFraction),
// which `fraction` must outlive. Nothing where its whole seconds lie
// outside the 32-bit range.
std::optional<Moment> MomentOfDigits(std::string_view whole, std::string_view fraction,
                                     bool negative, Unit unit);

// The longest number WriteMomentTo writes: "-2147483648000000000" in
// nanoseconds, a point after it and the longest fraction.
inline constexpr std::size_t kLongestMoment = 21 + kLongestFraction;

// The moment as a number in `unit`, with as many fraction digits as it
// holds beyond the unit's own (none for a moment without a fraction);
// written at `out`, whose end it returns.
char* WriteMomentTo(char* out, const Moment& moment, Unit unit);

}  // namespace valuetext
