// The platform seam in a web page: TZ is the page address's ?TZ= value, the
// system's zone is the browser's own (or a zone the browser knows by the
// name that ?TZ= gives), and the clock is the browser's Date. A desktop
// build has PlatformPosix.cpp or PlatformWindows.cpp in this file's place.
#include <emscripten.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Calendar.h"
#include "LocalTime.h"
#include "Platform.h"
#include "SystemZone.h"

// The browser's side: a few calls into its own JavaScript objects.
// clang-format off
// The address's own text, decoded, not URLSearchParams': that reads a "+"
// as a space, as a form sends one, and ?TZ=JST+9 would name no zone. A
// space is never part of a zone, so nothing else reads differently.
EM_JS(int, horvande_tz_query_size, (), {
  var decode = function(text) {
    try {
      return decodeURIComponent(text);
    } catch (e) {
      return text;
    }
  };
  var found = null;
  location.search.slice(1).split("&").forEach(function(pair) {
    var equals = pair.indexOf("=");
    var key = decode(equals < 0 ? pair : pair.slice(0, equals));
    if (found === null && key === "TZ") found = decode(equals < 0 ? "" : pair.slice(equals + 1));
  });
  Module["horvandeTz"] = found;
  return found === null ? -1 : lengthBytesUTF8(found) + 1;
});
EM_JS(void, horvande_tz_query, (char* out, int size), {
  stringToUTF8(Module["horvandeTz"] || "", out, size);
});
EM_JS(int, horvande_zone_known, (const char* name), {
  try {
    new Intl.DateTimeFormat("en-US", {timeZone: UTF8ToString(name)});
    return 1;
  } catch (e) {
    return 0;
  }
});
EM_JS(double, horvande_now, (), { return Date.now(); });
// The wall clock at `ms` in the zone named, or the browser's own for "":
// year, month (1-12), day, hour, minute and second, into parts[0..5].
EM_JS(void, horvande_wall_clock, (double ms, const char* name, int* parts), {
  var zone = UTF8ToString(name);
  var date = new Date(ms);
  var fields;
  if (zone === "") {
    fields = [date.getFullYear(), date.getMonth() + 1, date.getDate(),
              date.getHours(), date.getMinutes(), date.getSeconds()];
  } else {
    var part = {};
    new Intl.DateTimeFormat("en-US", {
      timeZone: zone, hourCycle: "h23", year: "numeric", month: "numeric", day: "numeric",
      hour: "numeric", minute: "numeric", second: "numeric"
    }).formatToParts(date).forEach(function(p) { part[p.type] = Number(p.value); });
    fields = [part.year, part.month, part.day, part.hour, part.minute, part.second];
  }
  for (var i = 0; i < 6; i++) HEAP32[(parts >> 2) + i] = fields[i];
});
// clang-format on

namespace timerules {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

std::string WithoutColon(const std::string& name) { return std::string(WithoutLeadingColon(name)); }

bool BrowserKnowsZone(const std::string& name) {
  return !name.empty() && horvande_zone_known(WithoutColon(name).c_str()) != 0;
}

ClockReading WallClock(double ms, const std::string& zone) {
  int parts[6] = {};
  horvande_wall_clock(ms, zone.c_str(), parts);
  return ClockReading{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

// Seconds east of UTC that the wall clock shows at `seconds` since the epoch.
std::int64_t OffsetAt(std::int64_t seconds, const std::string& zone) {
  const ClockReading wall = WallClock(static_cast<double>(seconds) * kMillisecondsPerSecond, zone);
  const std::int64_t days = DaysFromEpoch(wall.year, wall.month, wall.day);
  return days * kSecondsPerDay + std::int64_t{wall.hour} * kSecondsPerHour +
         std::int64_t{wall.minute} * kSecondsPerMinute + wall.second - seconds;
}

// The zone the browser knows by that name (its own for ""), over this year.
ZoneSettings ZoneOfThisYear(const std::string& zone) {
  return ZoneOfYear(WallClock(horvande_now(), "").year,
                    [&zone](std::int64_t seconds) { return OffsetAt(seconds, zone); });
}

class WebPlatform final : public Platform {
 public:
  std::optional<std::string> TzVariable() override {
    if (set_) return set_;
    const int size = horvande_tz_query_size();
    if (size < 0) return std::nullopt;
    std::string tz(static_cast<std::size_t>(size), '\0');
    horvande_tz_query(tz.data(), size);
    tz.resize(static_cast<std::size_t>(size - 1));
    return tz;
  }

  // In place of the address's ?TZ=, for the rest of the page's life.
  void SetTzVariable(const std::string& text) override { set_ = text; }

  ZoneSettings SystemZone() override { return ZoneOfThisYear(NamedZone()); }

  ClockReading LocalClock() override {
    const double now = horvande_now();
    // Under the short form the clock follows the tool's own rule for it, as
    // the C library's does for the same TZ on Linux.
    const std::optional<std::string> tz = TzVariable();
    if (tz && ZoneFromTzText(*tz)) {
      const double seconds = now / kMillisecondsPerSecond;
      if (seconds >= std::numeric_limits<std::int32_t>::min() &&
          seconds <= std::numeric_limits<std::int32_t>::max()) {
        if (const auto local = ValueToLocalTime(static_cast<std::int32_t>(seconds))) {
          return ReadingOf(*local);
        }
      }
    }
    return WallClock(now, NamedZone());
  }

  bool ZonesHaveNames() override { return true; }

  ZoneName CheckZoneName(const std::string& name) override {
    return BrowserKnowsZone(name) ? ZoneName::kInstalled : ZoneName::kNotFound;
  }

 private:
  std::optional<std::string> set_;

  // The zone ?TZ= names, if the browser knows it; "" for its own.
  std::string NamedZone() {
    const std::optional<std::string> tz = TzVariable();
    return tz && BrowserKnowsZone(*tz) ? WithoutColon(*tz) : std::string();
  }
};

}  // namespace

Platform& HostPlatform() {
  static WebPlatform platform;
  return platform;
}

}  // namespace timerules
