/*
 * Counts converted values as they come and later turns the counts into a timeline of local hours,
 * days or months. Converted keeps one count per stretch of unit_ seconds, not the values
 * themselves, and Coarsen merges the counts into days when there are too many. MakeTimeline then
 * puts each count into the local period in which its stretch starts, reading only what the earlier
 * calls stored.
 */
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

// A period's number, counted from the epoch in the unit, of a local time.
std::int64_t PeriodOf(const timerules::LocalTime& time, TimelineUnit unit) {
  // A month's number counts from year 0 with January as 0: January 1970 is 1970 * 12 + 0 = 23640.
  const std::int64_t year = std::int64_t{time.year} + timerules::kYearBase;
  if (unit == TimelineUnit::kMonth) return year * timerules::kMonthsPerYear + time.month;
  const std::int64_t days = timerules::DaysFromEpoch(year, time.month + 1, time.dayOfMonth);
  return unit == TimelineUnit::kDay ? days : days * timerules::kHoursPerDay + time.hour;
}

// The label of period `period`: the date (and hour) it starts at.
std::string LabelOf(std::int64_t period, TimelineUnit unit) {
  char text[32];
  if (unit == TimelineUnit::kMonth) {
    const std::int64_t year = FloorDiv(period, timerules::kMonthsPerYear);
    const int month = static_cast<int>(period - year * timerules::kMonthsPerYear) + 1;
    std::snprintf(text, sizeof text, "%04lld-%02d", static_cast<long long>(year), month);
    return text;
  }
  // Floor division keeps an hour before the epoch in its own day: hour -1 gives day -1 and 23:00,
  // where truncation would give day 0 and hour -1.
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

std::int32_t ClampedValue(std::int64_t seconds) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void ValueTally::Converted(std::int32_t value) {
  ++converted_;
  if (!earliest_ || value < *earliest_) earliest_ = value;
  if (!latest_ || value > *latest_) latest_ = value;
  const std::int64_t key = FloorDiv(value, unit_);
  // A run of values in one stretch reuses the last count without a lookup. The pointer outlives a
  // rehash, which leaves an unordered_map's elements where they are.
  if (lastCount_ == nullptr || key != lastKey_) {
    if (counts_.size() >= kMostCounts && unit_ != kDay) Coarsen();
    // Worked out again, since Coarsen may just have changed unit_, and the earlier key would be in
    // the old unit.
    lastKey_ = FloorDiv(value, unit_);
    lastCount_ = &counts_[lastKey_];
  }
  ++*lastCount_;
}

void ValueTally::Left(const std::string& message) {
  ++left_;
  if (firstLeft_.size() < kLeftKept) firstLeft_.push_back(message);
}

void ValueTally::Coarsen() {
  std::unordered_map<std::int64_t, std::uint64_t> days;
  for (const auto& [key, count] : counts_) days[FloorDiv(key * unit_, kDay)] += count;
  counts_ = std::move(days);
  unit_ = kDay;
  // The pointer led into the table just replaced, so the next value must look its count up afresh.
  lastCount_ = nullptr;
}

Timeline ValueTally::MakeTimeline(const timerules::ZoneSettings& zone) const {
  Timeline timeline;
  if (!earliest_ || !latest_) return timeline;
  const std::int64_t span = std::int64_t{*latest_} - *earliest_;
  // Both limits are inclusive: 72 hours are 259200 seconds and still shown by hour, 259201 by day.
  // Counts already merged into days cannot be split into hours again.
  timeline.unit = span <= kMostHoursShown * timerules::kSecondsPerHour && unit_ != kDay
                      ? TimelineUnit::kHour
                  : span <= kMostDaysShown * kDay ? TimelineUnit::kDay
                                                  : TimelineUnit::kMonth;
  std::map<std::int64_t, std::uint64_t> periods;
  for (const auto& [key, count] : counts_) {
    // A count's period starts no earlier than the earliest value.
    const std::int32_t start = ClampedValue(std::max<std::int64_t>(key * unit_, *earliest_));
    if (const auto local = timerules::ValueToLocalTime(start, zone)) {
      periods[PeriodOf(*local, timeline.unit)] += count;
    }
  }
  if (periods.empty()) return timeline;
  const std::int64_t first = periods.begin()->first;
  const std::int64_t last = periods.rbegin()->first;
  for (std::int64_t period = first; period <= last; ++period) {
    const auto found = periods.find(period);
    const std::uint64_t count = found == periods.end() ? 0 : found->second;
    // Only a larger count moves the mark, so the earliest of equal bins stays the busiest. size()
    // is the index of the bin pushed next.
    if (timeline.bins.empty() || count > timeline.bins[timeline.busiest].count) {
      timeline.busiest = timeline.bins.size();
    }
    timeline.bins.push_back({LabelOf(period, timeline.unit), count});
  }
  return timeline;
}

}  // namespace convert
