#include "ShortFormParts.h"

#include <algorithm>

#include "Digits.h"
#include "Zone.h"

namespace timerules {
namespace {

constexpr std::int64_t kHoursCap = 1000000;
constexpr int kLargestMinute = 59;
constexpr int kLargestOffsetHours = 24;
constexpr int kLargestRuleHours = 167;  // a transition time may be up to a week on
constexpr int kLargestJulianDay = 365;
constexpr int kLargestRuleMonth = 12;
constexpr int kLargestRuleWeek = 5;
constexpr int kLargestRuleWeekday = 6;

// Reads the text left to right. A part either matches whole and is taken,
// or leaves the position where it was.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::size_t At() const { return at_; }
  void MoveTo(std::size_t at) { at_ = at; }
  std::string_view Since(std::size_t start) const { return text_.substr(start, at_ - start); }
  std::string_view Rest() const { return text_.substr(at_); }
  bool AtEnd() const { return at_ == text_.size(); }

  bool Take(char c) {
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  bool TakeSign() { return Take('+') || Take('-'); }

  // One to `most` digits, not followed by another digit, of a number up to
  // `largest`.
  bool Number(std::size_t most, int largest) {
    std::size_t end = at_;
    int number = 0;
    while (end < text_.size() && IsAsciiDigit(text_[end]) && end - at_ < most) {
      number = number * 10 + (text_[end++] - '0');
    }
    if (end == at_ || number > largest) return false;
    if (end < text_.size() && IsAsciiDigit(text_[end])) return false;
    at_ = end;
    return true;
  }

  // Every digit there is, read as a number no larger than kHoursCap.
  std::int64_t AllDigits() {
    std::int64_t number = 0;
    while (at_ < text_.size() && IsAsciiDigit(text_[at_])) {
      number = std::min(kHoursCap, number * 10 + (text_[at_++] - '0'));
    }
    return number;
  }

  // Exactly three letters, with no letter after them.
  bool Name() {
    std::size_t end = at_;
    while (end < text_.size() && IsAsciiLetter(text_[end])) ++end;
    if (end - at_ != kDaylightNameLength) return false;
    at_ = end;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// A whole part or nothing: on a mismatch the reader goes back to where the
// part began.
template <typename Part>
bool Whole(Reader& reader, Part part) {
  const std::size_t start = reader.At();
  if (part()) return true;
  reader.MoveTo(start);
  return false;
}

// ":mm" or ":mm:ss".
bool Minutes(Reader& r) {
  if (!Whole(r, [&] { return r.Take(':') && r.Number(2, kLargestMinute); })) return false;
  Whole(r, [&] { return r.Take(':') && r.Number(2, kLargestMinute); });
  return true;
}

// [+-]hh[:mm[:ss]], hours up to `largestHours`.
bool Offset(Reader& r, int largestHours) {
  return Whole(r, [&] {
    r.TakeSign();
    if (!r.Number(3, largestHours)) return false;
    Minutes(r);
    return true;
  });
}

// Jn, n or Mm.w.d, then an optional /time.
bool RuleDate(Reader& r) {
  const bool date = Whole(r, [&] { return r.Take('J') && r.Number(3, kLargestJulianDay); }) ||
                    Whole(r,
                          [&] {
                            return r.Take('M') && r.Number(2, kLargestRuleMonth) && r.Take('.') &&
                                   r.Number(1, kLargestRuleWeek) && r.Take('.') &&
                                   r.Number(1, kLargestRuleWeekday);
                          }) ||
                    Whole(r, [&] { return r.Number(3, kLargestJulianDay); });
  if (!date) return false;
  Whole(r, [&] { return r.Take('/') && Offset(r, kLargestRuleHours); });
  return true;
}

// ",date[/time],date[/time]" to the end of the text.
bool Rule(Reader& r) {
  return Whole(
      r, [&] { return r.Take(',') && RuleDate(r) && r.Take(',') && RuleDate(r) && r.AtEnd(); });
}

}  // namespace

std::optional<ShortFormParts> ReadShortFormParts(std::string_view tz) {
  if (!HasShortForm(tz)) return std::nullopt;
  ShortFormParts parts;
  Reader r(tz);
  r.MoveTo(kHoursPosition);
  const bool west = !r.Take('-');
  if (west) r.Take('+');
  const std::int64_t hours = r.AllDigits();
  parts.hoursWest = west ? hours : -hours;

  std::size_t start = r.At();
  if (Minutes(r)) parts.minutes = r.Since(start);
  start = r.At();
  if (r.Name()) {
    parts.daylightName = r.Since(start);
    start = r.At();
    if (Offset(r, kLargestOffsetHours)) parts.daylightOffset = r.Since(start);
    start = r.At();
    if (Rule(r)) parts.rule = r.Since(start);
  }
  parts.rest = r.Rest();
  return parts;
}

bool HasNonZeroDigits(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsAsciiDigit(c) && c != '0'; });
}

}  // namespace timerules
