// A tally of a run for a person to read: how many values were converted,
// the earliest and the latest, how many were left and the first few
// messages saying why, and a timeline of the values converted, counted per
// hour, day or month, whichever suits their span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Calendar.h"
#include "Moment.h"
#include "Tally.h"
#include "Zone.h"

namespace convert {

enum class TimelineUnit { kHour, kDay, kMonth, kYear };

struct TimelineBin {
  std::string label;  // 2001-09-09 10:00, 2001-09-09, 2001-09 or 2001, local time
  std::uint64_t count = 0;
};

struct Timeline {
  TimelineUnit unit = TimelineUnit::kHour;
  std::vector<TimelineBin> bins;  // every period from the first to the last, empty ones too
  std::size_t busiest = 0;        // the first of the fullest bins
};

class ValueTally : public Tally {
 public:
  // The messages kept of the values left; the rest are only counted.
  static constexpr std::size_t kLeftKept = 5;

  void Converted(std::int32_t value, const valuetext::Fraction& fraction) override;
  void Converted(std::int32_t value) { Converted(value, {}); }
  void Left(const std::string& message) override;
  void NoLocalTime() override { ++left_; }
  void LinesRead(std::uint64_t lines) override { lines_ = lines; }
  void InputRefused(const std::string& message) override { refused_ = message; }

  std::uint64_t ConvertedCount() const { return converted_; }
  std::uint64_t LeftCount() const { return left_; }
  // Lines of the input read, in its decoded text.
  std::uint64_t LinesCount() const { return lines_; }
  // Why the input was refused whole, or nothing.
  const std::optional<std::string>& Refused() const { return refused_; }
  const std::vector<std::string>& FirstLeft() const { return firstLeft_; }
  // The earliest and the latest moment converted, each with the first nine
  // digits of its fraction.
  std::optional<valuetext::Moment> Earliest() const {
    return converted_ ? std::optional(earliest_) : std::nullopt;
  }
  std::optional<valuetext::Moment> Latest() const {
    return converted_ ? std::optional(latest_) : std::nullopt;
  }

  // The values converted, in the run's zone; empty when there were none.
  Timeline MakeTimeline(const timerules::ZoneSettings& zone) const;

 private:
  // Counted in quarter hours, which every zone's offset of today is made
  // of, and in UTC days once a wide spread of values would make too many.
  static constexpr std::int64_t kQuarterHour = timerules::kSecondsPerHour / 4;
  static constexpr std::int64_t kDay = timerules::kSecondsPerDay;
  static constexpr std::size_t kMostCounts = std::size_t{1} << 16;

  void Coarsen();
  // Calls `take(start, count)` for every period counted, `start` being its
  // first second.
  template <typename Take>
  void ForEachCount(Take take) const;

  std::uint64_t converted_ = 0;
  std::uint64_t left_ = 0;
  std::uint64_t lines_ = 0;
  std::optional<std::string> refused_;
  std::vector<std::string> firstLeft_;
  valuetext::Moment earliest_{std::numeric_limits<std::int32_t>::max(), {}};
  valuetext::Moment latest_{std::numeric_limits<std::int32_t>::min(), {}};
  // Quarter hours, by the period's start / kQuarterHour, while they are few.
  std::unordered_map<std::int64_t, std::uint64_t> counts_;
  // Then days, each at its place from the range's first day on: a 32-bit
  // value's days are fewer than 50,000, and values spread wide (a log of
  // many years) are counted without a search, which on the benchmark's log
  // took a fifth of the page's run.
  std::vector<std::uint64_t> days_;
  // The period the last value fell in, [lastStart_, lastEnd_), and its count.
  std::int64_t lastStart_ = 0;
  std::int64_t lastEnd_ = 0;
  std::uint64_t* lastCount_ = nullptr;
};

}  // namespace convert
