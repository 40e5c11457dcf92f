#include "ZoneRules.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "Calendar.h"
#include "Digits.h"
#include "ZoneFile.h"
#include "ZoneFileLayout.h"

namespace timerules {
namespace {

// A zone's offset from UTC is less than a day in all data; two days bound
// every wall clock reading's moments on either side.
constexpr std::int64_t kFarthestOffset = 2 * std::int64_t{kSecondsPerDay};

// The years whose rules reach into the range: 1901's own switches may
// still be in force on 1901-12-13.
constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2038;

bool SameClock(const ZoneSpan& a, const ZoneSpan& b) {
  return a.east == b.east && a.daylight == b.daylight && a.name == b.name;
}

// ---- Zone files (RFC 8536) ----

using zone_file::BigEndian;
using zone_file::BlockSize;
using zone_file::Counts;
using zone_file::kHeaderSize;
using zone_file::kIsDstAt;
using zone_file::kNameIndexAt;
using zone_file::kTimeSizeLater;
using zone_file::kTimeSizeVersion1;
using zone_file::kTypeInfoSize;
using zone_file::kVersionAt;

// The spans of a data block: its first type before its first transition.
std::vector<ZoneSpan> SpansOfBlock(std::string_view block, const Counts& c, std::size_t timeSize) {
  const std::size_t indicesAt = std::size_t{c.times} * timeSize;
  const std::size_t typesAt = indicesAt + c.times;
  const std::size_t charsAt = typesAt + std::size_t{c.types} * kTypeInfoSize;
  const auto type = [&](std::size_t index, std::int64_t from) {
    const std::size_t at = typesAt + index * kTypeInfoSize;
    const auto east = static_cast<std::int32_t>(zone_file::BigEndian32(block, at));
    const std::string_view chars = block.substr(charsAt, c.chars);
    const std::size_t nameAt = static_cast<unsigned char>(block[at + kNameIndexAt]);
    const std::size_t nameEnd = std::min(chars.find('\0', nameAt), chars.size());
    return ZoneSpan{from, east, block[at + kIsDstAt] != 0,
                    std::string(chars.substr(nameAt, nameEnd - nameAt))};
  };
  std::vector<ZoneSpan> spans{type(0, INT64_MIN)};
  for (std::size_t i = 0; i < c.times; ++i) {
    std::uint64_t raw = BigEndian(block, i * timeSize, timeSize);
    // A 32-bit time is signed as it stands.
    if (timeSize == kTimeSizeVersion1)
      raw = static_cast<std::uint64_t>(static_cast<std::int32_t>(raw));
    const auto from = static_cast<std::int64_t>(raw);
    spans.push_back(type(static_cast<unsigned char>(block[indicesAt + i]), from));
  }
  return spans;
}

// ---- POSIX TZ rules ----

class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ == text_.size(); }
  bool Take(char c) {
    if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
    return false;
  }
  bool NextIs(char c) const { return at_ < text_.size() && text_[at_] == c; }

  // A zone's name: three letters or more, or anything between < and >.
  std::optional<std::string> Name() {
    const std::size_t start = at_;
    if (Take('<')) {
      const std::size_t end = text_.find('>', at_);
      if (end == std::string_view::npos || end - at_ < 3) return std::nullopt;
      std::string name(text_.substr(at_, end - at_));
      at_ = end + 1;
      return name;
    }
    while (at_ < text_.size() && ((text_[at_] | 0x20) >= 'a' && (text_[at_] | 0x20) <= 'z')) ++at_;
    if (at_ - start < 3) return std::nullopt;
    return std::string(text_.substr(start, at_ - start));
  }

  // [+-]hh[:mm[:ss]] as seconds, its sign as written; hours up to `most`.
  std::optional<std::int64_t> Time(int most) {
    const bool negative = Take('-');
    if (!negative) Take('+');
    std::optional<int> hours = Number(0, most);
    if (!hours) return std::nullopt;
    std::int64_t seconds = std::int64_t{*hours} * kSecondsPerHour;
    for (const int unit : {kSecondsPerMinute, 1}) {
      if (!Take(':')) break;
      const std::optional<int> part = Number(0, 59);
      if (!part) return std::nullopt;
      seconds += std::int64_t{*part} * (unit == 1 ? 1 : kSecondsPerMinute);
    }
    return negative ? -seconds : seconds;
  }

  std::optional<int> Number(int least, int most) {
    const std::size_t start = at_;
    int n = 0;
    while (at_ < text_.size() && IsAsciiDigit(text_[at_]) && at_ - start < 3) {
      n = n * 10 + (text_[at_++] - '0');
    }
    if (at_ == start || n < least || n > most) return std::nullopt;
    return n;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// When in a year a switch falls: a day by one of POSIX's three forms, and a
// time of that day on the clock then in force.
struct SwitchDay {
  char form = 'M';  // 'J' (1..365, no leap day), 'D' (0..365), 'M' (month, week, weekday)
  int day = 0;
  int month = 0;
  int week = 0;
  std::int64_t time = 2 * std::int64_t{kSecondsPerHour};
};

std::optional<SwitchDay> ReadSwitch(RuleReader& reader) {
  SwitchDay when;
  if (reader.Take('J')) {
    when.form = 'J';
    const std::optional<int> day = reader.Number(1, 365);
    if (!day) return std::nullopt;
    when.day = *day;
  } else if (reader.Take('M')) {
    const std::optional<int> month = reader.Number(1, 12);
    if (!month || !reader.Take('.')) return std::nullopt;
    const std::optional<int> week = reader.Number(1, 5);
    if (!week || !reader.Take('.')) return std::nullopt;
    const std::optional<int> weekday = reader.Number(0, 6);
    if (!weekday) return std::nullopt;
    when.month = *month;
    when.week = *week;
    when.day = *weekday;
  } else {
    when.form = 'D';
    const std::optional<int> day = reader.Number(0, 365);
    if (!day) return std::nullopt;
    when.day = *day;
  }
  if (reader.Take('/')) {
    // RFC 8536 lets the time run from -167 to 167 hours.
    const std::optional<std::int64_t> time = reader.Time(167);
    if (!time) return std::nullopt;
    when.time = *time;
  }
  return when;
}

// Days from 1970-01-01 to the switch's day in `year`.
std::int64_t SwitchDays(const SwitchDay& when, int year) {
  const std::int64_t yearStart = DaysFromEpochToYear(year);
  const bool leap = IsLeapYear(year);
  switch (when.form) {
    case 'J':
      // Day 60 is 1 March in every year: the leap day is never counted.
      return yearStart + when.day - 1 + (leap && when.day >= 60 ? 1 : 0);
    case 'D':
      return yearStart + when.day;
    default:
      break;
  }
  const std::int64_t first = DaysFromEpoch(year, when.month, 1);
  const std::int64_t next = when.month == kMonthsPerYear ? DaysFromEpochToYear(year + 1)
                                                         : DaysFromEpoch(year, when.month + 1, 1);
  const int shift = (when.day - WeekdayOfDay(first) + kDaysPerWeek) % kDaysPerWeek;
  std::int64_t day = first + shift + (when.week - 1) * std::int64_t{kDaysPerWeek};
  while (day >= next) day -= kDaysPerWeek;  // week 5: the month's last
  return day;
}

}  // namespace

std::optional<ZoneRules> ZoneRules::FromSpans(std::vector<ZoneSpan> spans) {
  if (spans.empty() || spans.front().from > kFirstMoment) return std::nullopt;
  std::vector<ZoneSpan> merged;
  for (ZoneSpan& span : spans) {
    if (!merged.empty() && span.from <= merged.back().from) return std::nullopt;
    if (!merged.empty() && SameClock(merged.back(), span)) continue;
    merged.push_back(std::move(span));
  }
  return ZoneRules(std::move(merged));
}

const ZoneSpan& ZoneRules::At(std::int64_t utc) const {
  const auto after = std::upper_bound(spans_.begin(), spans_.end(), utc,
                                      [](std::int64_t t, const ZoneSpan& s) { return t < s.from; });
  return *(after - 1);  // the first span begins before any moment asked of it
}

std::optional<std::int64_t> ZoneRules::UtcOf(std::int64_t local) const {
  auto span = std::upper_bound(spans_.begin(), spans_.end(), local - kFarthestOffset,
                               [](std::int64_t t, const ZoneSpan& s) { return t < s.from; });
  if (span != spans_.begin()) --span;
  for (; span != spans_.end() && span->from <= local + kFarthestOffset; ++span) {
    const std::int64_t utc = local - span->east;
    const auto next = span + 1;
    if (utc >= span->from && (next == spans_.end() || utc < next->from)) return utc;
  }
  return std::nullopt;
}

std::optional<std::vector<ZoneSpan>> SpansOfRule(std::string_view rule, std::int64_t after) {
  RuleReader reader(rule);
  const std::optional<std::string> standardName = reader.Name();
  if (!standardName) return std::nullopt;
  const std::optional<std::int64_t> west = reader.Time(24);
  if (!west) return std::nullopt;
  const ZoneSpan standard{after, static_cast<std::int32_t>(-*west), false, *standardName};
  if (reader.AtEnd()) return std::vector<ZoneSpan>{standard};
  const std::optional<std::string> daylightName = reader.Name();
  if (!daylightName) return std::nullopt;
  std::int64_t daylightWest = *west - kSecondsPerHour;
  if (!reader.NextIs(',') && !reader.AtEnd()) {
    const std::optional<std::int64_t> given = reader.Time(24);
    if (!given) return std::nullopt;
    daylightWest = *given;
  }
  const ZoneSpan daylight{after, static_cast<std::int32_t>(-daylightWest), true, *daylightName};
  // The C library's rule where the text names none: the United States' of 2007.
  SwitchDay start{'M', 0, 3, 2, 2 * std::int64_t{kSecondsPerHour}};
  SwitchDay end{'M', 0, 11, 1, 2 * std::int64_t{kSecondsPerHour}};
  if (reader.Take(',')) {
    const std::optional<SwitchDay> first = ReadSwitch(reader);
    if (!first || !reader.Take(',')) return std::nullopt;
    const std::optional<SwitchDay> second = ReadSwitch(reader);
    if (!second) return std::nullopt;
    start = *first;
    end = *second;
  }
  if (!reader.AtEnd()) return std::nullopt;
  // Each year's two switches, as moments: daylight begins on the standard
  // clock's reading, and ends on the daylight clock's.
  std::vector<ZoneSpan> switches;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    ZoneSpan on = daylight;
    on.from = SwitchDays(start, year) * kSecondsPerDay + start.time - standard.east;
    ZoneSpan off = standard;
    off.from = SwitchDays(end, year) * kSecondsPerDay + end.time - daylight.east;
    switches.push_back(on);
    switches.push_back(off);
  }
  std::stable_sort(switches.begin(), switches.end(),
                   [](const ZoneSpan& a, const ZoneSpan& b) { return a.from < b.from; });
  // A year's end and the next one's start at one moment (daylight all year,
  // as "EST5EDT,0/0,J365/25" has it): the later in the rule's order holds.
  for (std::size_t i = 0; i + 1 < switches.size();) {
    if (switches[i].from == switches[i + 1].from) {
      switches.erase(switches.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // What is in force at `after`: the last switch before it, or before the
  // first, the other clock than the first switch's.
  ZoneSpan current = switches.front().daylight ? standard : daylight;
  std::vector<ZoneSpan> spans;
  for (const ZoneSpan& span : switches) {
    if (span.from <= after) {
      current = span;
      continue;
    }
    spans.push_back(span);
  }
  current.from = after;
  spans.insert(spans.begin(), current);
  return spans;
}

std::optional<ZoneRules> ZoneRulesOfFile(std::string_view bytes) {
  // Whole, its headers and blocks are all there and agree.
  if (!IsCompleteZoneFile(bytes)) return std::nullopt;
  const Counts first = *zone_file::ReadHeader(bytes, 0);
  if (bytes[kVersionAt] == '\0') {
    return ZoneRules::FromSpans(SpansOfBlock(bytes.substr(kHeaderSize), first, kTimeSizeVersion1));
  }
  const std::size_t secondAt = kHeaderSize + BlockSize(first, kTimeSizeVersion1);
  const Counts second = *zone_file::ReadHeader(bytes, secondAt);
  const std::size_t blockAt = secondAt + kHeaderSize;
  const std::size_t blockEnd = blockAt + BlockSize(second, kTimeSizeLater);
  std::vector<ZoneSpan> spans = SpansOfBlock(bytes.substr(blockAt), second, kTimeSizeLater);
  // The closing rule, between the footer's two line feeds, after the last
  // transition, or for all time where there is none.
  const std::string_view rule = bytes.substr(blockEnd + 1, bytes.size() - blockEnd - 2);
  if (!rule.empty()) {
    const std::int64_t last = spans.size() > 1 ? spans.back().from : INT64_MIN;
    const std::optional<std::vector<ZoneSpan>> later = SpansOfRule(rule, last);
    if (!later) return std::nullopt;
    if (spans.size() == 1) spans.clear();  // the rule speaks for all time
    for (std::size_t i = spans.empty() ? 0 : 1; i < later->size(); ++i) {
      spans.push_back((*later)[i]);
    }
  }
  return ZoneRules::FromSpans(std::move(spans));
}

}  // namespace timerules
