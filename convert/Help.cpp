/*
 * Builds the --help and --version texts as strings, leaving the writing to the caller. HelpText
 * joins translated paragraphs with the option list from OptionLines and the zone text from
 * ZoneParagraph. OptionLines walks the table behind AllOptions, so the list follows that table's
 * order and content, and Heading lays out each entry's names. What differs between platforms comes
 * in through HelpPlatform, so either wording can be produced on any system.
 */
#include "Help.h"

#include <algorithm>
#include <string>

#include "Messages.h"
#include "OptionTable.h"

namespace convert {

namespace {

// An option's names as --help shows them: "  -f, --file=FILE".
std::string Heading(const OptionInfo& info) {
  // Six characters either way, "  -f, " or as many spaces, so the long names line up whether or
  // not an option has a letter. The std::string around the first literal makes + join text instead
  // of moving a pointer.
  std::string heading = info.letter != '\0' ? std::string("  -") + info.letter + ", " : "      ";
  heading += "--";
  heading += info.name;
  // An empty argument marks an option that takes none, which then shows no equals sign.
  if (!info.argument.empty()) {
    heading += '=';
    heading += info.argument;
  }
  return heading;
}

// Each option's names, then its help in the person's language, its lines
// from the 20th column; names too long for that stand on a line of their
// own.
std::string OptionLines() {
  constexpr std::size_t kHelpColumn = 19;
  const std::string indent(kHelpColumn, ' ');
  std::string lines;
  for (const OptionInfo& info : AllOptions()) {
    std::string heading = Heading(info);
    // The names must leave room for at least one space. "  -f, --file=FILE" is 17 characters and
    // is padded to 19, while "  -k, --fields=LIST" is exactly 19, so its help starts on the next
    // line.
    if (heading.size() < kHelpColumn) {
      heading.resize(kHelpColumn, ' ');
    } else {
      heading += "\n" + indent;
    }
    lines += heading;
    const std::string_view help = messages::Translated(info.help);
    // The <= gives even an empty help one pass, which ends the heading's line. For a help of 10
    // characters with no line feed, the first pass sets at to 11 and the loop stops; a help ending
    // in a line feed would add a line holding only the indent.
    for (std::size_t at = 0; at <= help.size();) {
      // On the last line find answers npos, which min turns into the help's end.
      const std::size_t end = std::min(help.find('\n', at), help.size());
      // The first line already has its indent from the heading.
      if (at != 0) lines += indent;
      lines += help.substr(at, end - at);
      lines += '\n';
      at = end + 1;
    }
  }
  return lines;
}

// Where the zone comes from, and what --tz takes: the short form on every
// platform, zone names and files where the system has them.
std::string ZoneParagraph(const HelpPlatform& platform) {
  using messages::Text;
  // Each variant is a whole message, so a translation need not fit fragments together.
  std::string paragraph =
      platform.zonesHaveNames
          ? Text("The zone is --tz TEXT, else the TZ variable, else the system's zone.\n")
          : Text("The zone is --tz TEXT, else the TZ variable, else Windows' own zone.\n");
  paragraph += Text(
      "--tz takes the short form: three letters, hours west of UTC (at most 24),\n"
      "and optionally a daylight name of three letters or more (JST-9, EST5EDT,\n"
      "CET-1CEST); minutes after the hours, a daylight offset and a POSIX\n"
      "transition rule after the daylight name are allowed but not used, with a\n"
      "warning.\n");
  paragraph +=
      platform.zonesHaveNames
          ? Text(
                "Or TEXT names an installed zone (Asia/Tokyo) or is an absolute path to a\n"
                "zone file, read as its standard offset this year. Anything else is a usage\n"
                "error.\n")
          : Text(
                "Windows has no zone names or zone files to read: anything but the short\n"
                "form is a usage error.\n");
  return paragraph +
         Text(
             "A TZ that gives no zone is warned of once. Daylight saving always follows\n"
             "the tool's own fixed rule, from the first Sunday of April to the last\n"
             "Sunday of October, not the zone's real dates.\n");
}

}  // namespace

// The blank lines between paragraphs stand outside the messages, so they do not depend on a
// translation. Each message ends its own last line. Where crLfLines is false, an empty string
// takes the place of that sentence and the text around it is unchanged; the literals here hold
// bare LFs either way. zonesHaveNames matters only to ZoneParagraph.
std::string HelpText(std::string_view program, const HelpPlatform& platform) {
  using messages::Text;
  return Text(
             // TRANSLATORS: %s is the program's name, twice. VALUE, DATE and
             // OPTION name what the command line holds; keep them as they
             // are, here and in every message of the help.
             "Usage: %s [OPTION]... [VALUE]...\n"
             "  or:  %s [OPTION]... --to-value [DATE]...\n"
             "  or:  %s [OPTION]... --in-text|--fields=LIST [TEXT]...\n",
             {program, program, program}) +
         Text(
             "Print the local date and time of each VALUE, a signed 32-bit count of\n"
             "seconds since 1970-01-01 00:00:00 UTC, as the Horvande window shows it.\n"
             "With no VALUE, or with -, read one value a line from standard input and\n"
             "print VALUE<TAB>DATE for each line, VALUE as the value reads. A line ends\n"
             "at LF, CR LF or a lone CR. Input is UTF-8: a byte-order mark at the start\n"
             "is skipped, and a stream that starts with a UTF-16 mark is read as UTF-16.\n"
             "Every line of a stream gives one output line, an empty one for a line\n"
             "that is refused, so the output pairs with the input (paste).\n") +
         (platform.crLfLines ? Text("Output lines end in CR LF, as Windows text does.\n")
                             : std::string()) +
         "\n" + OptionLines() + "\n" +
         Text(
             "A value reads as the window reads it: text that is no number reads as 0,\n"
             "numbers beyond the 32-bit range as the nearest bound. A value with no\n"
             "local time prints as (null). Blanks are spaces and tabs.\n") +
         "\n" +
         Text(
             "With --in-text or --fields, each TEXT is a line, and every other byte of a\n"
             "stream is written as it came: line ends, NUL bytes, bytes that are not\n"
             "UTF-8, and bytes that only might be UTF-16. A value is answered only\n"
             "where its whole seconds are a 32-bit value with a local time; a fraction\n"
             "after a point stays after the seconds as written. Any other number and a\n"
             "date with no value are left as they are (and named under --strict, with\n"
             "line and field). A date with its own offset from UTC\n"
             "(2001-09-09 10:46:40 +0900) is the moment it names, where the offset is\n"
             "one a zone has and nothing joins it. Letters and digits are ASCII ones:\n"
             "Japanese text beside a value does not join it to a word, but a\n"
             "full-width digit does.\n") +
         "\n" +
         Text(
             "--to-value reads back every date it finds, those the text held before as\n"
             "well as those this program wrote. A log with dates of its own does not\n"
             "come back as it was:\n"
             "  2001-09-09 10:46:40 t=1000000000  -> -t ->\n"
             "  2001-09-09 10:46:40 t=Sun Sep 09 10:46:40 2001  -> -t --to-value ->\n"
             "  1000000000 t=1000000000\n"
             "A date's blanks part fields: to convert one back with --fields, give -d\n"
             "with a tab or a comma, or use -t.\n") +
         "\n" + ZoneParagraph(platform) + "\n" +
         Text(
             "Exit status: 0 if all went well; 1 if an input was refused or had no\n"
             "value, or on a read or write error; 2 on a usage error. A closed pipe\n"
             "ends the run as it ends every filter: by SIGPIPE (141 in a shell), or,\n"
             "where SIGPIPE is ignored, with status 1 and no message.\n");
}

// The first line bypasses messages::Text, so it reads the same in every language; only the licence
// notice after it is looked up. The program's name becomes a std::string first because a
// string_view does not join to a literal with +.
std::string VersionText(std::string_view program) {
  return std::string(program) + " " + HORVANDE_VERSION + "\n" +
         messages::Text(
             "This is free software under the MIT License: you are free to change and\n"
             "redistribute it. There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace convert
