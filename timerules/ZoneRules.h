// A named zone's own rules: every offset its clocks have shown over the
// 32-bit range (1901 to 2038), from a zone file's transitions and, after
// the last of them, the file's closing rule. Made once for a zone; a
// moment's offset is then a search in a table, not a reading of rules.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace timerules {

// What the zone's clocks show from one moment on.
struct ZoneSpan {
  std::int64_t from;  // the first UTC second of it; the table's first begins at its start
  std::int32_t east;  // seconds east of UTC
  bool daylight;
  std::string name;  // the abbreviation the data gives: "JST", "EDT", "+0530"

  friend bool operator==(const ZoneSpan&, const ZoneSpan&) = default;
};

// The range the table covers: every moment a 32-bit value names.
inline constexpr std::int64_t kFirstMoment = INT32_MIN;
inline constexpr std::int64_t kLastMoment = INT32_MAX;

class ZoneRules {
 public:
  // Spans in order of `from`, the first from kFirstMoment or before; spans
  // that change nothing are merged. Nothing for none, or out of order.
  static std::optional<ZoneRules> FromSpans(std::vector<ZoneSpan> spans);

  // The span in force at `utc`.
  const ZoneSpan& At(std::int64_t utc) const;

  // The UTC second a wall clock's reading `local` (seconds since
  // 1970-01-01 00:00:00 on that clock) stands for: in a repeated hour the
  // earlier; nothing in one a switch skipped.
  std::optional<std::int64_t> UtcOf(std::int64_t local) const;

  std::span<const ZoneSpan> Spans() const { return spans_; }

 private:
  explicit ZoneRules(std::vector<ZoneSpan> spans) : spans_(std::move(spans)) {}
  std::vector<ZoneSpan> spans_;
};

// The rules of a zone file (TZif, RFC 8536, any version; from version 2 its
// 64-bit data and its closing rule), or nothing where it is not one whole.
std::optional<ZoneRules> ZoneRulesOfFile(std::string_view bytes);

// The spans a POSIX TZ rule text gives from `after` to the end of the
// range ("JST-9", "EST5EDT,M3.2.0,M11.1.0", "<+0330>-3:30"), the span in
// force at `after` first; nothing where the text is none.
std::optional<std::vector<ZoneSpan>> SpansOfRule(std::string_view rule, std::int64_t after);

}  // namespace timerules
