#include "ShortFormParts.h"

#include <algorithm>

#include "Digits.h"
#include "Zone.h"

namespace timerules {
namespace {

constexpr std::int64_t kHoursCap = 1000000;

struct Range {
  ShortFormField field;
  int least;
  int most;
};
constexpr Range kOffsetHours{ShortFormField::kOffsetHours, 0, kLargestZoneHours};
constexpr Range kMinutes{ShortFormField::kMinutes, 0, 59};
constexpr Range kSeconds{ShortFormField::kSeconds, 0, 59};
constexpr Range kTransitionHours{ShortFormField::kTransitionHours, 0, 167};  // up to a week on
constexpr Range kJulianDay{ShortFormField::kJulianDay, 1, 365};
constexpr Range kDayOfYear{ShortFormField::kDayOfYear, 0, 365};
constexpr Range kMonth{ShortFormField::kMonth, 1, 12};
constexpr Range kWeek{ShortFormField::kWeek, 1, 5};
constexpr Range kWeekday{ShortFormField::kWeekday, 0, 6};

// Reads the text left to right. A part either matches whole and is taken,
// or leaves the reader as it was.
class Reader {
 public:
  struct State {
    std::size_t at = 0;
    std::optional<ShortFormFault> fault;
  };

  explicit Reader(std::string_view text) : text_(text) {}

  const State& Now() const { return state_; }
  void Restore(const State& state) { state_ = state; }
  std::size_t At() const { return state_.at; }
  void MoveTo(std::size_t at) { state_.at = at; }
  std::string_view Since(std::size_t start) const { return text_.substr(start, state_.at - start); }
  std::string_view Rest() const { return text_.substr(state_.at); }
  bool AtEnd() const { return state_.at == text_.size(); }
  const std::optional<ShortFormFault>& Fault() const { return state_.fault; }

  bool Take(char c) {
    if (AtEnd() || text_[state_.at] != c) return false;
    ++state_.at;
    return true;
  }

  bool TakeSign() { return Take('+') || Take('-'); }

  // Every digit there is, at least one. A number outside `range` is taken
  // all the same, so that the form reads on, and the first one is kept as
  // the fault to name.
  bool Number(const Range& range) {
    const std::size_t start = state_.at;
    const std::int64_t number = AllDigits();
    if (state_.at == start) return false;
    if ((number < range.least || number > range.most) && !state_.fault) {
      state_.fault = ShortFormFault{range.field, Since(start)};
    }
    return true;
  }

  // Every digit there is, read as a number no larger than kHoursCap.
  std::int64_t AllDigits() {
    std::int64_t number = 0;
    while (!AtEnd() && IsAsciiDigit(text_[state_.at])) {
      number = std::min(kHoursCap, number * 10 + (text_[state_.at++] - '0'));
    }
    return number;
  }

  // A name: three letters or more, as POSIX has it ("EDT", "CEST").
  bool Name() {
    std::size_t end = state_.at;
    while (end < text_.size() && IsAsciiLetter(text_[end])) ++end;
    if (end - state_.at < kDaylightNameLength) return false;
    state_.at = end;
    return true;
  }

 private:
  std::string_view text_;
  State state_;
};

// Whether the first ASCII letter of `text` starts three in a row.
bool StartsWithAName(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsAsciiLetter(text[i])) continue;
    return text.size() - i >= kDaylightNameLength && IsAsciiLetter(text[i + 1]) &&
           IsAsciiLetter(text[i + 2]);
  }
  return false;
}

// A whole part or nothing: on a mismatch the reader goes back to where the
// part began, and forgets any fault found on the way.
template <typename Part>
bool Whole(Reader& reader, Part part) {
  const Reader::State start = reader.Now();
  if (part()) return true;
  reader.Restore(start);
  return false;
}

// ":mm" or ":mm:ss".
bool Minutes(Reader& r) {
  if (!Whole(r, [&] { return r.Take(':') && r.Number(kMinutes); })) return false;
  Whole(r, [&] { return r.Take(':') && r.Number(kSeconds); });
  return true;
}

// [+-]hh[:mm[:ss]], the hours within `hours`.
bool Offset(Reader& r, const Range& hours) {
  return Whole(r, [&] {
    r.TakeSign();
    if (!r.Number(hours)) return false;
    Minutes(r);
    return true;
  });
}

// Jn, n or Mm.w.d, then an optional /time.
bool RuleDate(Reader& r) {
  const bool date = Whole(r, [&] { return r.Take('J') && r.Number(kJulianDay); }) ||
                    Whole(r,
                          [&] {
                            return r.Take('M') && r.Number(kMonth) && r.Take('.') &&
                                   r.Number(kWeek) && r.Take('.') && r.Number(kWeekday);
                          }) ||
                    Whole(r, [&] { return r.Number(kDayOfYear); });
  if (!date) return false;
  Whole(r, [&] { return r.Take('/') && Offset(r, kTransitionHours); });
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
    if (Offset(r, kOffsetHours)) parts.daylightOffset = r.Since(start);
    start = r.At();
    if (Rule(r)) parts.rule = r.Since(start);
  }
  parts.rest = r.Rest();
  parts.windowDaylight = !parts.daylightName.empty() || StartsWithAName(parts.rest);
  // A number out of range in a part that does not hold up is no fault to
  // name: the part is no part of the form at all.
  if (parts.rest.empty()) parts.fault = r.Fault();
  return parts;
}

bool HasNonZeroDigits(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsAsciiDigit(c) && c != '0'; });
}

}  // namespace timerules
