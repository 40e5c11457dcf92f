// The texts of the page's many-values part, in the person's language from
// the same catalogue as the command line's. The page's JavaScript puts each
// where its key says (data-text="key", or by key when it writes one).
#include <emscripten.h>

#include <string>
#include <string_view>

#include "JsonText.h"
#include "Messages.h"

namespace web {
namespace {

struct BatchText {
  const char* key;
  const char* message;
};

// TRANSLATORS: the page's part that converts a whole text or file at once,
// below the window. Keep them short: the part is as narrow as a phone.
constexpr BatchText kBatchTexts[] = {
    {"heading", N_("Many values at once")},
    {"input", N_("Text to convert: paste it here, or drop a file on it")},
    {"file", N_("Or choose a file")},
    {"chosen", N_("File: %1$s (%2$s bytes)")},
    {"options", N_("How to convert")},
    {"direction", N_("Direction")},
    {"toDate", N_("Values to dates")},
    {"toValue", N_("Dates to values")},
    {"pick", N_("What to convert")},
    {"lines", N_("Whole lines")},
    {"fields", N_("Fields")},
    {"inText", N_("Anywhere in the text")},
    {"json", N_("Lines of JSON")},
    {"list", N_("Fields (LIST, as 1,3-5)")},
    {"separator", N_("Separator (none: spaces and tabs)")},
    // TRANSLATORS: JSON member names, as ts,time; empty: every number of a
    // time's digits.
    {"key", N_("Members (NAME,NAME; none: numbers of a time's digits)")},
    {"annotate", N_("Keep what was picked, the answer beside it")},
    // TRANSLATORS: what a number counts; the units below are its
    // choices, the last each number's own, told by its digits.
    {"unit", N_("Unit of the values")},
    {"seconds", N_("Seconds")},
    {"milliseconds", N_("Milliseconds (12 or 13 digits)")},
    {"microseconds", N_("Microseconds (15 or 16 digits)")},
    {"nanoseconds", N_("Nanoseconds (18 or 19 digits)")},
    {"unitByDigits", N_("Told by their digits (10, 13, 16 or 19)")},
    {"iso", N_("Dates in ISO 8601 form: 2001-09-09T10:46:40+09:00")},
    // TRANSLATORS: the dates' own form, in strftime's conversions.
    // xgettext:no-c-format
    {"format", N_("Form of the dates (as %Y-%m-%d %H:%M:%S; none: the tool's own)")},
    // TRANSLATORS: before the answer for the value in the window above,
    // in the form typed, as the person types it.
    {"preview", N_("The window's value in it:")},
    // TRANSLATORS: the same, while the window's value field is empty: the
    // answer for the time now.
    {"previewNow", N_("Now in it:")},
    {"zone", N_("Zone: the same as the window's")},
    {"convert", N_("Convert")},
    {"convertToFile", N_("Convert into a file…")},
    {"cancel", N_("Cancel")},
    {"save", N_("Save the result")},
    {"copy", N_("Copy the result")},
    // TRANSLATORS: %s is a size (12.5 MB).
    {"copiedWhole", N_("Copied the whole result (%s).")},
    {"copiedShown",
     N_("Copied what the result's box shows: this browser did not let the page copy the "
        "whole result. Save has it whole.")},
    {"copiedShownOnly",
     N_("Copied what the result's box shows: the page kept no whole result to copy.")},
    // TRANSLATORS: %s is a size (64 MB).
    {"copiedShownLarge",
     N_("Copied what the result's box shows: the whole result is larger than %s, more than "
        "Copy takes. Save has it whole.")},
    {"copyRefused", N_("Nothing was copied: this browser did not let the page use the clipboard.")},
    {"progress", N_("Progress")},
    // TRANSLATORS: %1$s and %2$s are sizes (12.5 MB), %3$s a count of
    // lines, %4$s a size a second.
    {"read", N_("%1$s of %2$s read, %3$s lines, %4$s/s")},
    {"result", N_("Result (its first lines)")},
    {"summary", N_("Summary")},
    {"linesRead", N_("Lines read")},
    {"converted", N_("Values converted")},
    {"left", N_("Left as they were")},
    {"earliest", N_("Earliest")},
    {"latest", N_("Latest")},
    {"timeline", N_("Timeline")},
    // TRANSLATORS: the text alternative of the page's timeline. %1$s and
    // %2$s are the first and the last hour shown (2001-09-09 10:00), %3$s
    // the busiest of them, %4$s its count.
    {"timelineHour",
     N_("Values per hour, from %1$s to %2$s. The busiest hour is %3$s, with %4$s.")},
    // TRANSLATORS: the same, per day (2001-09-09).
    {"timelineDay", N_("Values per day, from %1$s to %2$s. The busiest day is %3$s, with %4$s.")},
    // TRANSLATORS: the same, per month (2001-09).
    {"timelineMonth",
     N_("Values per month, from %1$s to %2$s. The busiest month is %3$s, with %4$s.")},
    // TRANSLATORS: the same, per year (2001).
    {"timelineYear",
     N_("Values per year, from %1$s to %2$s. The busiest year is %3$s, with %4$s.")},
    {"started", N_("Converting…")},
    // TRANSLATORS: %1$s values converted, %2$s left as they were.
    {"done", N_("Done: %1$s converted, %2$s left as they were.")},
    {"cancelled", N_("Cancelled.")},
    // TRANSLATORS: a run the options or the input stop before anything is
    // converted; %s says why.
    {"refused", N_("Not converted: %s")},
    // TRANSLATORS: %s is a size (256 MB). Convert into a file… is the
    // button's text above.
    {"tooLarge",
     N_("The result is larger than %s, more than the page can keep, so Save is off: use Convert "
        "into a file… where this browser offers it, or horvande-convert.")},
    {"failed", N_("The file could not be read.")},
    // TRANSLATORS: %s is the browser's name for why a write failed, such
    // as QuotaExceededError.
    {"writeFailed", N_("Stopped: the result could not be written (%s). The file is as it was.")},
    {"messages", N_("Messages")},
    {"more", N_("and %s more")},
};

}  // namespace
}  // namespace web

// Every text of the part by its key, as JSON, with the language they are
// in ("lang").
extern "C" EMSCRIPTEN_KEEPALIVE const char* horvande_batch_texts() {
  static std::string json;
  messages::UsePersonsLanguage();
  json.clear();
  json.reserve(8192);
  json += "{\"lang\":";
  convert::AppendJsonText(json, messages::Language());
  for (const web::BatchText& text : web::kBatchTexts) {
    json += ",\"";
    json += text.key;
    json += "\":";
    convert::AppendJsonText(json, messages::Translated(text.message));
  }
  json += '}';
  return json.c_str();
}
