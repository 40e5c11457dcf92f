#include "Help.h"

#include "Messages.h"
#include "OptionTable.h"

namespace convert {

namespace {

// An option's lines in --help: its names, as the option table has them,
// and what it does.
std::string OptionHelp(OptionName option) {
  using messages::Text;
  switch (option) {
    case OptionName::kFile:
      return Text(
          "  -f, --file=FILE  read one VALUE (or DATE) a line from FILE, as from\n"
          "                   standard input; - is standard input\n");
    case OptionName::kLabel:
      return Text(
          "      --label=TEXT call standard input TEXT in messages, as when it is\n"
          "                   one piece of a file that runs in parallel convert\n");
    case OptionName::kStrict:
      return Text(
          "      --strict     refuse a VALUE that is not a whole 32-bit number\n"
          "                   (blanks, a sign and digits only), naming it on\n"
          "                   standard error, rather than read it as the window does\n");
    case OptionName::kToValue:
      return Text(
          "      --to-value   print the value of each DATE instead, given as\n"
          "                   \"YYYY-MM-DD hh:mm:ss\" (or with T for the space) or as\n"
          "                   \"Sun Sep 09 10:46:40 2001\", blanks around it\n");
    case OptionName::kTz:
      return Text("      --tz=TEXT    use the zone TEXT for this run (see below)\n");
    case OptionName::kInText:
      return Text(
          "  -t, --in-text    convert every value standing alone in each line's text\n"
          "                   (a sign and 9 or 10 digits, a point and digits after\n"
          "                   them or not, that no letter, digit, _ or . touches),\n"
          "                   or with --to-value every DATE so standing\n");
    case OptionName::kDigits:
      return Text("      --digits=N-M with --in-text, pick numbers of N to M digits (9-10)\n");
    case OptionName::kFields:
      return Text(
          "  -k, --fields=LIST\n"
          "                   convert the fields in LIST of each line: N, N-M, N- or\n"
          "                   -M, joined by commas, counted from 1; one list only\n");
    case OptionName::kDelimiter:
      return Text(
          "  -d, --delimiter=DELIM\n"
          "                   with --fields, part fields at each DELIM (one byte), as\n"
          "                   cut does, rather than at runs of blanks, as awk does\n");
    case OptionName::kAnnotate:
      return Text(
          "  -a, --annotate   with --in-text or --fields, keep what was picked and\n"
          "                   write the answer after it in brackets:\n"
          "                   1000000000[Sun Sep 09 10:46:40 2001]\n");
    case OptionName::kUnit:
      return Text(
          "      --unit=UNIT  with --in-text, --fields or --to-value, a value counts\n"
          "                   UNIT: s (seconds, the default), ms, us or ns; --in-text\n"
          "                   then picks 12 or 13, 15 or 16, or 18 or 19 digits\n");
    case OptionName::kIso:
      return Text(
          "      --iso        write dates in ISO 8601's form, which sorts, with the\n"
          "                   zone's offset: 2001-09-09T10:46:40+09:00 (a zone a day\n"
          "                   or more from UTC is refused)\n");
    case OptionName::kHelp:
      return Text("  -h, --help       print this help and exit\n");
    case OptionName::kVersion:
      return Text("  -V, --version    print the version and exit\n");
  }
  return {};
}

std::string OptionLines() {
  std::string lines;
  for (const OptionInfo& info : AllOptions()) lines += OptionHelp(info.option);
  return lines;
}

std::string ZoneParagraph(const HelpPlatform& platform) {
  using messages::Text;
  if (platform.zonesHaveNames) {
    return Text(
        "The zone is --tz TEXT, else the TZ variable, else the system's zone.\n"
        "--tz takes the short form: three letters, hours west of UTC (at most 24),\n"
        "and optionally a daylight name of three letters or more (JST-9, EST5EDT,\n"
        "CET-1CEST); minutes after the hours, a daylight offset and a POSIX\n"
        "transition rule after the daylight name are allowed but not used, with a\n"
        "warning. Or TEXT names an installed zone (Asia/Tokyo) or is an absolute\n"
        "path to a zone file, read as its standard offset this year. Anything else\n"
        "is a usage error. A TZ that gives no zone is warned of once.\n"
        "Daylight saving always follows the tool's own fixed rule, from the first\n"
        "Sunday of April to the last Sunday of October, not the zone's real dates.\n");
  }
  return Text(
      "The zone is --tz TEXT, else the TZ variable, else Windows' own zone.\n"
      "--tz takes the short form: three letters, hours west of UTC (at most 24),\n"
      "and optionally a daylight name of three letters or more (JST-9, EST5EDT,\n"
      "CET-1CEST); minutes after the hours, a daylight offset and a POSIX\n"
      "transition rule after the daylight name are allowed but not used, with a\n"
      "warning. Windows has no zone names or zone files to read: anything but\n"
      "the short form is a usage error. A TZ that gives no zone is warned of once.\n"
      "Daylight saving always follows the tool's own fixed rule, from the first\n"
      "Sunday of April to the last Sunday of October, not the zone's real dates.\n");
}

}  // namespace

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

std::string VersionText(std::string_view program) {
  return std::string(program) + " " + HORVANDE_VERSION + "\n" +
         messages::Text(
             "This is free software under the MIT License: you are free to change and\n"
             "redistribute it. There is NO WARRANTY, to the extent permitted by law.\n");
}

}  // namespace convert
