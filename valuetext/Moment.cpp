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

bool HasBeyond(const Fraction& fraction) {
  return fraction.beyond.find_first_not_of('0') != std::string_view::npos;
}

char* PutBeyondDigits(char* out, const Fraction& fraction, bool complement) {
  const std::string_view digits = fraction.beyond;
  if (digits.empty()) return out;
  std::memcpy(out, digits.data(), digits.size());
  if (complement == fraction.turned) return out + digits.size();
  // One less the fraction, in its last digits: each digit's complement to
  // nine up to its last that is not 0, that one's to ten, the 0s after it
  // kept. The whole-second and nanosecond parts took the borrow.
  const std::size_t last = digits.find_last_not_of('0');
  if (last == std::string_view::npos) return out + digits.size();
  for (std::size_t i = 0; i < last; ++i) out[i] = static_cast<char>('9' - (digits[i] - '0'));
  out[last] = static_cast<char>('0' + 10 - (digits[last] - '0'));
  return out + digits.size();
}

std::optional<Moment> MomentOfDigits(std::string_view whole, std::string_view fraction,
                                     bool negative, Unit unit) {
  const unsigned unitDigits = DigitsOf(unit);
  whole.remove_prefix(std::min(whole.find_first_not_of('0'), whole.size() - 1));
  // More digits than 2^31 seconds have in this unit: out of range, and too
  // many to count in 64 bits.
  if (whole.size() > 10 + unitDigits) return std::nullopt;
  // The fraction's digits that are counted; the rest are kept as text.
  const std::size_t counted =
      std::min<std::size_t>(fraction.size(), kMostFractionDigits - unitDigits);
  const std::string_view past = fraction.substr(counted);
  const Fraction kept{0, 0, past, negative && !past.empty()};
  const bool beyond = HasBeyond(kept);
  const unsigned digits = unitDigits + static_cast<unsigned>(counted);
  const std::uint64_t magnitude =
      DigitsValue(whole) * kPowersOfTen[kMostFractionDigits - unitDigits] +
      DigitsValue(fraction.substr(0, counted)) * kPowersOfTen[kMostFractionDigits - digits];
  // Digits beyond the nanoseconds make a negative moment a little further
  // from 0 than the nanoseconds say.
  if (negative ? magnitude + (beyond ? 1 : 0) > kRangeEnd : magnitude >= kRangeEnd) {
    return std::nullopt;
  }
  const std::int64_t nanoseconds =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  // The whole second at or below it, and what lies after that second.
  std::int64_t seconds = nanoseconds / kNanosecondsPerSecond;
  std::int64_t rest = nanoseconds % kNanosecondsPerSecond;
  if (negative && beyond) {
    // Below the nanoseconds: one nanosecond's worth lower, the digits
    // beyond it turned about.
    --rest;
  }
  if (rest < 0) {
    --seconds;
    rest += kNanosecondsPerSecond;
  }
  return Moment{static_cast<std::int32_t>(seconds),
                Fraction{static_cast<std::uint32_t>(rest), digits, kept.beyond, kept.turned}};
}

char* WriteMomentTo(char* out, const Moment& moment, Unit unit) {
  const Fraction& fraction = moment.fraction;
  const unsigned unitDigits = DigitsOf(unit);
  const unsigned shown = fraction.digits > unitDigits ? fraction.digits : unitDigits;
  const unsigned after = shown - unitDigits;  // counted digits after the point
  std::int64_t nanoseconds =
      std::int64_t{moment.value} * kNanosecondsPerSecond + fraction.nanoseconds;
  const bool negative = nanoseconds < 0;
  // A negative moment is written from 0: the digits beyond the nanoseconds
  // turn about, and take one nanosecond from those written before them.
  if (negative && HasBeyond(fraction)) ++nanoseconds;
  const std::uint64_t magnitude = (nanoseconds < 0 ? 0 - static_cast<std::uint64_t>(nanoseconds)
                                                   : static_cast<std::uint64_t>(nanoseconds)) /
                                  kPowersOfTen[kMostFractionDigits - shown];
  if (negative) *out++ = '-';
  // Digits from the last, into a buffer as long as the longest number.
  std::array<char, 32> text{};
  char* at = text.end();
  std::uint64_t rest = magnitude;
  for (unsigned i = 0; i < after; ++i) {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  if (after > 0 || !fraction.beyond.empty()) *--at = '.';
  do {
    *--at = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  const auto length = static_cast<std::size_t>(text.end() - at);
  std::memcpy(out, at, length);
  return PutBeyondDigits(out + length, fraction, negative);
}

}  // namespace valuetext
