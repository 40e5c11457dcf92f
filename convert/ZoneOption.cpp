/*
 * Judges the text of --tz and words what the user is told about it. CheckZoneOption tries the
 * short form first and asks the platform about a name only when the text does not read as one.
 * CheckShortForm turns the parts into either an error or a zone with warnings for what was
 * dropped. An empty error marks a ZoneCheck as usable, so each path that refuses a text must give
 * a message. UnusableTzWarning stands apart: it serves the TZ variable, which only brings a
 * warning.
 */
#include "ZoneOption.h"

#include <optional>

#include "Calendar.h"
#include "Messages.h"
#include "Platform.h"
#include "Quote.h"
#include "ShortFormParts.h"
#include "Zone.h"

namespace convert {
namespace {

using messages::Text;

// What the hours' ":mm[:ss]" drops, when it drops anything.
std::optional<std::string> DroppedMinutesWarning(std::string_view tz, std::string_view minutes,
                                                 const timerules::ZoneSettings& zone) {
  // The search starts at 1 to pass the leading colon. ":30" has no second colon, so all of it is
  // minutes; ":00:15" splits at 3 into ":00" and ":15", and only the seconds are reported.
  const std::size_t secondsAt = minutes.find(':', 1);
  const bool dropsMinutes = timerules::HasNonZeroDigits(minutes.substr(0, secondsAt));
  // npos is ruled out first, since substr would throw for it.
  const bool dropsSeconds =
      secondsAt != std::string_view::npos && timerules::HasNonZeroDigits(minutes.substr(secondsAt));
  // Dropped zeros change nothing, so JST-9:00 brings no warning.
  if (!dropsMinutes && !dropsSeconds) return std::nullopt;
  const std::string quoted = Quoted(tz);
  const std::string offset = timerules::UtcOffsetText(zone);
  // TRANSLATORS: %s is the --tz text, quoted, then the offset the run uses,
  // such as UTC+5.
  if (dropsMinutes && dropsSeconds) {
    // The offset alone does not show that the clocks change, hence a second wording. Each wording
    // is a whole sentence, so that a translation can order its words freely.
    return zone.daylight
               ? Text(
                     "minutes and seconds in %s are not used: the zone is %s with the "
                     "daylight rule",
                     {quoted, offset})
               : Text("minutes and seconds in %s are not used: the zone is %s", {quoted, offset});
  }
  if (dropsSeconds) {
    return zone.daylight ? Text("seconds in %s are not used: the zone is %s with the daylight rule",
                                {quoted, offset})
                         : Text("seconds in %s are not used: the zone is %s", {quoted, offset});
  }
  return zone.daylight ? Text("minutes in %s are not used: the zone is %s with the daylight rule",
                              {quoted, offset})
                       : Text("minutes in %s are not used: the zone is %s", {quoted, offset});
}

// What the short form's reading leaves out.
std::vector<std::string> Warnings(std::string_view tz, const timerules::ShortFormParts& parts,
                                  const timerules::ZoneSettings& zone) {
  std::vector<std::string> warnings;
  const std::string quoted = Quoted(tz);
  // The minutes come first, then at most one message on daylight saving, so a text brings two
  // warnings at most.
  if (auto minutes = DroppedMinutesWarning(tz, parts.minutes, zone)) {
    warnings.push_back(std::move(*minutes));
  }
  // Both together are tested first, or EST5EDT4,M3.2.0,M11.1.0 would be told only about its
  // offset.
  if (!parts.daylightOffset.empty() && !parts.rule.empty()) {
    warnings.push_back(
        Text("the daylight offset and the transition rule in %s are not used: daylight saving "
             "follows the tool's own rule",
             {quoted}));
  } else if (!parts.daylightOffset.empty()) {
    warnings.push_back(
        Text("the daylight offset in %s is not used: daylight saving follows the tool's own rule",
             {quoted}));
  } else if (!parts.rule.empty()) {
    warnings.push_back(
        Text("the transition rule in %s is not used: daylight saving follows the tool's own rule",
             {quoted}));
  }
  return warnings;
}

// A number of the short form outside its range, named with the range.
std::string FaultText(std::string_view tz, const timerules::ShortFormFault& fault) {
  using Field = timerules::ShortFormField;
  const std::string quoted = Quoted(tz);
  const std::string digits(fault.digits);  // ASCII digits alone
  // TRANSLATORS: each of these is the --tz text, quoted, then the number
  // in it that is out of range, quoted.
  switch (fault.field) {
    case Field::kOffsetHours:
      return Text("unknown zone %s: the daylight offset's hours %s are more than 24",
                  {quoted, digits});
    case Field::kMinutes:
      return Text("unknown zone %s: the minutes %s are more than 59", {quoted, digits});
    case Field::kSeconds:
      return Text("unknown zone %s: the seconds %s are more than 59", {quoted, digits});
    case Field::kTransitionHours:
      return Text("unknown zone %s: the transition time's hours %s are more than 167",
                  {quoted, digits});
    // Days with a J run from 1 and plain days from 0, so 0 is a fault only with the J, while 366
    // is one in both.
    case Field::kJulianDay:
      return Text("unknown zone %s: the day J%s of the transition rule is not J1 to J365",
                  {quoted, digits});
    case Field::kDayOfYear:
      return Text("unknown zone %s: the day %s of the transition rule is not 0 to 365",
                  {quoted, digits});
    case Field::kMonth:
      return Text("unknown zone %s: the month M%s of the transition rule is not 1 to 12",
                  {quoted, digits});
    case Field::kWeek:
      return Text("unknown zone %s: the week %s of the transition rule is not 1 to 5",
                  {quoted, digits});
    case Field::kWeekday:
      return Text(
          "unknown zone %s: the weekday %s of the transition rule is not 0 to 6 (Sunday to "
          "Saturday)",
          {quoted, digits});
  }
  // Each field needs its case above: an empty text from here would become an empty error, which
  // means that the zone is usable.
  return {};
}

// Carries neither a zone nor warnings, so a caller finds nothing of a refused text to use.
ZoneCheck Unusable(std::string error) { return {std::move(error), {}, std::nullopt}; }

// Only the first fault found is told: text left over, then a number out of range, then the hours
// from UTC.
ZoneCheck CheckShortForm(std::string_view tz, const timerules::ShortFormParts& parts) {
  if (!parts.rest.empty()) {
    return Unusable(
        // TRANSLATORS: the --tz text, quoted, and the part of it after what the
        // short form reads, quoted.
        Text("unknown zone %s: %s is no part of the short form (three letters, hours west "
             "of UTC, an optional daylight name of three letters or more)",
             {Quoted(tz), Quoted(parts.rest)}));
  }
  if (parts.fault) return Unusable(FaultText(tz, *parts.fault));
  const std::optional<timerules::ZoneSettings> zone = timerules::ZoneFromParts(parts);
  // hoursWest is negative east of UTC (JST-9 gives -9), so both ends are tested. 24 itself is
  // allowed.
  if (!zone || parts.hoursWest > timerules::kLargestZoneHours ||
      parts.hoursWest < -timerules::kLargestZoneHours) {
    return Unusable(Text("unknown zone %s: its hours from UTC are more than 24", {Quoted(tz)}));
  }
  // The warnings name the zone's offset, so they can be worded only once the zone is known to
  // exist.
  return {"", Warnings(tz, parts, *zone), zone};
}

// Why a name that is no short form gives no zone.
std::string UnknownZoneText(std::string_view tz, timerules::ZoneName name) {
  const std::string quoted = Quoted(tz);
  switch (name) {
    case timerules::ZoneName::kDamaged:
      return Text("unknown zone %s: the file is no whole zone file (damaged or cut short)",
                  {quoted});
    case timerules::ZoneName::kDirectory:
      return Text("unknown zone %s: a directory, not a zone file", {quoted});
    case timerules::ZoneName::kNotRegularFile:
      return Text("unknown zone %s: not a regular file", {quoted});
    // CheckZoneOption returns before this for kInstalled, which is listed to keep the switch
    // complete.
    case timerules::ZoneName::kInstalled:
    case timerules::ZoneName::kNotFound:
      break;
  }
  // A zone name is suggested only where the platform has them, so that the hint can be followed.
  return timerules::ActivePlatform().ZonesHaveNames()
             ? Text(
                   "unknown zone %s (use a short form such as JST-9 or EST5EDT, or a zone name "
                   "such as Asia/Tokyo)",
                   {quoted})
             : Text("unknown zone %s (use a short form such as JST-9 or EST5EDT)", {quoted});
}

}  // namespace

ZoneCheck CheckZoneOption(std::string_view tz) {
  // A text that reads as a short form is not looked up as a name, even when its parts are then
  // refused.
  if (const std::optional<timerules::ShortFormParts> parts = timerules::ReadShortFormParts(tz)) {
    return CheckShortForm(tz, *parts);
  }
  const timerules::ZoneName name = timerules::ActivePlatform().CheckZoneName(std::string(tz));
  if (name == timerules::ZoneName::kInstalled) return {};
  return Unusable(UnknownZoneText(tz, name));
}

std::optional<std::string> UnusableTzWarning(const std::optional<std::string>& tz,
                                             const timerules::ZoneSettings& zone) {
  if (timerules::ZoneSourceOf(timerules::ActivePlatform(), tz) !=
      timerules::ZoneSource::kSystemZoneInstead) {
    return std::nullopt;
  }
  // Reading tz without a test relies on ZoneSourceOf giving kSystemZoneInstead only for a TZ that
  // is set.
  const std::string quoted = Quoted(*tz);
  const std::string offset = timerules::UtcOffsetText(zone);
  if (zone.daylight) {
    // TRANSLATORS: %s is the TZ variable's text, quoted, then the offset of
    // the zone used instead, such as UTC+9.
    return Text("TZ=%s gives no zone: converting in the system's zone, %s with the daylight rule",
                {quoted, offset});
  }
  return Text("TZ=%s gives no zone: converting in the system's zone, %s", {quoted, offset});
}

}  // namespace convert
