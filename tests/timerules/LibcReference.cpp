#include "LibcReference.h"

#include <array>
#include <cstdlib>
#include <ctime>

#include "LocalTime.h"

namespace timerules::reference {
namespace {

constexpr int kRulesChangeYear = 1987;

// Sets TZ only when it changes: the C library re-reads its rules each time.
void UseTz(const std::string& tz) {
  static std::string current;
  if (tz == current) return;
  current = tz;
  setenv("TZ", tz.c_str(), 1);
  tzset();
}

// The reference's breakdown of a value in a daylight zone.
std::tm LocalBreakdown(std::time_t t, const ReferenceZone& zone) {
  // The rules differ only in April, far from New Year, so the UTC year
  // picks the right set.
  UseReferenceRules(zone, UtcYearOf(t));
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

bool ReferenceDaylight(std::time_t t, const ReferenceZone& zone) {
  return LocalBreakdown(t, zone).tm_isdst > 0;
}

}  // namespace

void UseReferenceRules(const ReferenceZone& zone, int year) {
  UseTz(year >= kRulesChangeYear ? zone.rulesFrom1987 : zone.rulesBefore1987);
}

int UtcYearOf(std::time_t t) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  return utc.tm_year + 1900;
}

void PrintTo(const ReferenceZone& zone, std::ostream* out) { *out << zone.name; }

std::vector<ReferenceZone> ReferenceZones() {
  return {
      {{-32400, false}, "JST-9", "JST-9", "UTC+9"},
      {{0, false}, "UTC0", "UTC0", "UTC"},
      {{18000, false}, "EST5", "EST5", "UTC-5"},
      {{34200, false}, "<-0930>9:30", "<-0930>9:30", "UTC-9:30"},
      {{18000, true}, "EST5EDT,M4.1.0/2,M10.5.0/3", "EST5EDT,M4.5.0/2,M10.5.0/3", "EST5EDT"},
      {{-3600, true}, "CET-1CEST,M4.1.0/2,M10.5.0/3", "CET-1CEST,M4.5.0/2,M10.5.0/3", "CET-1CEST"},
  };
}

std::optional<std::string> ReferenceText(std::int32_t value, const ReferenceZone& zone) {
  if (value < zone.zone.offset) return std::nullopt;
  std::tm broken{};
  if (!zone.zone.daylight) {
    const std::time_t standard = std::time_t{value} - zone.zone.offset;
    gmtime_r(&standard, &broken);
  } else {
    broken = LocalBreakdown(value, zone);
  }
  std::array<char, 64> text{};
  const std::size_t length =
      std::strftime(text.data(), text.size(), "%a %b %d %H:%M:%S %Y\n", &broken);
  return std::string(text.data(), length);
}

std::vector<std::int32_t> ReferenceSwitches(const ReferenceZone& zone) {
  std::vector<std::int32_t> switches;
  if (!zone.zone.daylight) return switches;
  constexpr std::int64_t kHour = 3600;
  constexpr std::int64_t kFirst = 0;
  constexpr std::int64_t kLast = INT32_MAX;
  bool before = ReferenceDaylight(kFirst, zone);
  for (std::int64_t t = kFirst + kHour; t <= kLast; t += kHour) {
    const bool now = ReferenceDaylight(t, zone);
    if (now == before) continue;
    // Narrow the change down to the second: lo has the old flag, hi the new.
    std::int64_t lo = t - kHour;
    std::int64_t hi = t;
    while (hi - lo > 1) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      (ReferenceDaylight(mid, zone) == before ? lo : hi) = mid;
    }
    switches.push_back(static_cast<std::int32_t>(hi));
    before = now;
  }
  return switches;
}

std::optional<std::string> ToolText(std::int32_t value, const ZoneSettings& zone) {
  const std::optional<LocalTime> time = ValueToLocalTime(value, zone);
  if (!time) return std::nullopt;
  return LocalTimeText(*time);
}

}  // namespace timerules::reference
