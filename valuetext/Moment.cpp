#include "Moment.h"

#include <array>
#include <cstring>

namespace valuetext {
namespace {

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
// Nanoseconds from 1970 to the end of the 32-bit range: a moment must lie
// in [-kRangeEnd, kRangeEnd).
constexpr std::uint64_t kRangeEnd = (std::uint64_t{1} << 31) * kNanosecondsPerSecond;

std::uint64_t DigitsValue(std::string_view digits) {
  std::uint64_t value = 0;
  for (const char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
}

}  // namespace

std::optional<Moment> MomentOfDigits(std::string_view whole, std::string_view fraction,
                                     bool negative, Unit unit) {
  const unsigned unitDigits = DigitsOf(unit);
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size() - 1));
  // More digits than 2^31 seconds have in this unit: out of range, and too
  // many to count in 64 bits.
  if (whole.size() > 10 + unitDigits) return std::nullopt;
  const unsigned digits = unitDigits + static_cast<unsigned>(fraction.size());
  const std::uint64_t magnitude =
      DigitsValue(whole) * kPowersOfTen[kMostFractionDigits - unitDigits] +
      DigitsValue(fraction) * kPowersOfTen[kMostFractionDigits - digits];
  if (negative ? magnitude > kRangeEnd : magnitude >= kRangeEnd) return std::nullopt;
  const std::int64_t nanoseconds =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  // The whole second at or below it, and what lies after that second.
  std::int64_t seconds = nanoseconds / kNanosecondsPerSecond;
  std::int64_t rest = nanoseconds % kNanosecondsPerSecond;
  if (rest < 0) {
    --seconds;
    rest += kNanosecondsPerSecond;
  }
  return Moment{static_cast<std::int32_t>(seconds),
                Fraction{static_cast<std::uint32_t>(rest), digits}};
}

char* WriteMomentTo(char* out, const Moment& moment, Unit unit) {
  const unsigned unitDigits = DigitsOf(unit);
  const unsigned shown = moment.fraction.digits > unitDigits ? moment.fraction.digits : unitDigits;
  const unsigned after = shown - unitDigits;  // digits after the point
  const std::int64_t nanoseconds =
      std::int64_t{moment.value} * kNanosecondsPerSecond + moment.fraction.nanoseconds;
  const std::uint64_t magnitude = (nanoseconds < 0 ? 0 - static_cast<std::uint64_t>(nanoseconds)
                                                   : static_cast<std::uint64_t>(nanoseconds)) /
                                  kPowersOfTen[kMostFractionDigits - shown];
  if (nanoseconds < 0) *out++ = '-';
  // Digits from the last, into a buffer as long as the longest number.
  std::array<char, kLongestMoment> text{};
  char* at = text.end();
  std::uint64_t rest = magnitude;
  for (unsigned i = 0; i < after; ++i) {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  if (after > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  const auto length = static_cast<std::size_t>(text.end() - at);
  std::memcpy(out, at, length);
  return out + length;
}

}  // namespace valuetext
