#include "ValueTally.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

#include "Calendar.h"
#include "LocalTime.h"

namespace convert {
namespace {

using timerules::detail::FloorDiv;

// Periods longer than these are counted in the next larger unit, so that
// the timeline has at most a few hundred bins.
constexpr std::int64_t kMostHoursShown = 72;
constexpr std::int64_t kMostDaysShown = 124;
// Ten years of months; past them, months would be bins a pixel wide.
constexpr std::int64_t kMostMonthsShownDays = std::int64_t{10} * 366;

// A period's number, counted from the epoch in the unit, of a local time.
std::int64_t PeriodOf(const timerules::LocalTime& time, TimelineUnit unit) {
  const std::int64_t year = std::int64_t{time.year} + timerules::kYearBase;
  if (unit == TimelineUnit::kYear) return year;
  if (unit == TimelineUnit::kMonth) return year * timerules::kMonthsPerYear + time.month;
  const std::int64_t days = timerules::DaysFromEpoch(year, time.month + 1, time.dayOfMonth);
  return unit == TimelineUnit::kDay ? days : days * timerules::kHoursPerDay + time.hour;
}

// The label of period `period`: the date (and hour) it starts at.
std::string LabelOf(std::int64_t period, TimelineUnit unit) {
  char text[32];
  if (unit == TimelineUnit::kYear) {
    std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(period));
    return text;
  }
  if (unit == TimelineUnit::kMonth) {
    const std::int64_t year = FloorDiv(period, timerules::kMonthsPerYear);
    const int month = static_cast<int>(period - year * timerules::kMonthsPerYear) + 1;
    std::snprintf(text, sizeof text, "%04lld-%02d", static_cast<long long>(year), month);
    return text;
  }
  const std::int64_t days =
      unit == TimelineUnit::kDay ? period : FloorDiv(period, timerules::kHoursPerDay);
  const timerules::CalendarDate date = timerules::DateOfDay(days);
  const int written = std::snprintf(text, sizeof text, "%04lld-%02d-%02d",
                                    static_cast<long long>(date.year), date.month, date.dayOfMonth);
  if (unit == TimelineUnit::kHour && written > 0) {
    std::snprintf(text + written, sizeof text - static_cast<std::size_t>(written), " %02lld:00",
                  static_cast<long long>(period - days * timerules::kHoursPerDay));
  }
  return text;
}

// The day `value` falls in, counted from the epoch, in 32 bits: the page's
// WebAssembly divides a 64-bit number by a constant with a division, and
// a 32-bit one with a multiplication.
constexpr std::int32_t DayOf(std::int32_t value) {
  constexpr auto kSecondsPerDay = static_cast<std::int32_t>(timerules::kSecondsPerDay);
  const std::int32_t day = value / kSecondsPerDay;
  return value % kSecondsPerDay < 0 ? day - 1 : day;
}

// The first and the last day a 32-bit value can fall in.
constexpr std::int32_t kFirstDay = DayOf(std::numeric_limits<std::int32_t>::min());
constexpr std::int32_t kLastDay = DayOf(std::numeric_limits<std::int32_t>::max());
static_assert(kFirstDay ==
              FloorDiv(std::numeric_limits<std::int32_t>::min(), timerules::kSecondsPerDay));

std::int32_t ClampedValue(std::int64_t seconds) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void ValueTally::Converted(std::int32_t value, const valuetext::Fraction& fraction) {
  ++converted_;
  // The first value is both ends' own. The digits past the ninth point into
  // text that is gone once the call returns: the nine are kept.
  const auto before = [](std::int32_t v, std::uint32_t n, const valuetext::Moment& m) {
    return v < m.value || (v == m.value && n < m.fraction.nanoseconds);
  };
  const valuetext::Fraction kept{fraction.nanoseconds, fraction.digits};
  if (converted_ == 1 || before(value, fraction.nanoseconds, earliest_)) earliest_ = {value, kept};
  if (converted_ == 1 ||
      before(latest_.value, latest_.fraction.nanoseconds, {value, {fraction.nanoseconds, 0}})) {
    latest_ = {value, kept};
  }
  // Logs come in order: most values fall in the period before them.
  if (lastCount_ != nullptr && value >= lastStart_ && value < lastEnd_) {
    ++*lastCount_;
    return;
  }
  if (days_.empty() && counts_.size() >= kMostCounts) Coarsen();
  if (days_.empty()) {
    const std::int64_t key = FloorDiv(value, kQuarterHour);
    lastStart_ = key * kQuarterHour;
    lastEnd_ = lastStart_ + kQuarterHour;
    lastCount_ = &counts_[key];
  } else {
    const std::int32_t day = DayOf(value);
    lastStart_ = std::int64_t{day} * kDay;
    lastEnd_ = lastStart_ + kDay;
    lastCount_ = &days_[static_cast<std::size_t>(day - kFirstDay)];
  }
  ++*lastCount_;
}

void ValueTally::Left(const std::string& message) {
  ++left_;
  if (firstLeft_.size() < kLeftKept) firstLeft_.push_back(message);
}

void ValueTally::Coarsen() {
  days_.assign(static_cast<std::size_t>(std::int64_t{kLastDay} - kFirstDay + 1), 0);
  for (const auto& [key, count] : counts_) {
    // A quarter hour's start may be before the range's, its day not.
    const std::int64_t day = std::max(FloorDiv(key * kQuarterHour, kDay), std::int64_t{kFirstDay});
    days_[static_cast<std::size_t>(day - kFirstDay)] += count;
  }
  counts_.clear();
  lastCount_ = nullptr;
}

template <typename Take>
void ValueTally::ForEachCount(Take take) const {
  for (const auto& [key, count] : counts_) take(key * kQuarterHour, count);
  for (std::size_t day = 0; day < days_.size(); ++day) {
    if (days_[day] != 0) {
      take((std::int64_t{kFirstDay} + static_cast<std::int64_t>(day)) * kDay, days_[day]);
    }
  }
}

Timeline ValueTally::MakeTimeline(const timerules::ZoneSettings& zone) const {
  Timeline timeline;
  if (converted_ == 0) return timeline;
  const std::int64_t span = std::int64_t{latest_.value} - earliest_.value;
  timeline.unit = span <= kMostHoursShown * timerules::kSecondsPerHour && days_.empty()
                      ? TimelineUnit::kHour
                  : span <= kMostDaysShown * kDay       ? TimelineUnit::kDay
                  : span <= kMostMonthsShownDays * kDay ? TimelineUnit::kMonth
                                                        : TimelineUnit::kYear;
  std::map<std::int64_t, std::uint64_t> periods;
  ForEachCount([&](std::int64_t first, std::uint64_t count) {
    // A count's period starts no earlier than the earliest value.
    const std::int32_t start = ClampedValue(std::max<std::int64_t>(first, earliest_.value));
    if (const auto local = timerules::ValueToLocalTime(start, zone)) {
      periods[PeriodOf(*local, timeline.unit)] += count;
    }
  });
  if (periods.empty()) return timeline;
  const std::int64_t first = periods.begin()->first;
  const std::int64_t last = periods.rbegin()->first;
  for (std::int64_t period = first; period <= last; ++period) {
    const auto found = periods.find(period);
    const std::uint64_t count = found == periods.end() ? 0 : found->second;
    if (timeline.bins.empty() || count > timeline.bins[timeline.busiest].count) {
      timeline.busiest = timeline.bins.size();
    }
    timeline.bins.push_back({LabelOf(period, timeline.unit), count});
  }
  return timeline;
}

}  // namespace convert
