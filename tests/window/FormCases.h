// Worked examples of the window's commands, shared by the tests of the
// toolkit-free behaviour and by the tests of each front end, which run them
// through real controls.
#pragma once

#include <array>
#include <iterator>
#include <string_view>

#include "FormLayout.h"
#include "Platform.h"

namespace window::cases {

// The clock the tests set where they can fix it: 2002-08-27 10:38:14.
inline constexpr timerules::ClockReading kFixedClock = {2002, 8, 27, 10, 38, 14};

// Every control of the window as designed: place and size in pixels at 96
// dpi within the client area, and caption. They are Unit1.ui's, through the
// table the front ends are built from: each front end's test compares its
// window with this, and LayoutTableTest checks the table itself.
struct DesignedControl {
  std::string_view name;
  int x = 0, y = 0, width = 0, height = 0;
  std::string_view caption;
};

namespace designed {
using Char = char;
#define HORVANDE_TEXT(text) text
#include "Unit1Layout.inc"
#undef HORVANDE_TEXT
}  // namespace designed

constexpr auto MakeDesignedLayout() {
  std::array<DesignedControl, std::size(designed::kControls)> layout{};
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const auto& control = designed::kControls[i];
    layout[i] = {control.name,       control.rect.x,      control.rect.y,
                 control.rect.width, control.rect.height, control.caption};
  }
  return layout;
}

inline constexpr auto kDesignedLayout = MakeDesignedLayout();

// What a screen reader says of the window and of each shown control: its
// name, and its description where it has one.
struct AccessibleCase {
  std::string_view control;  // "" for the window itself
  std::string_view name;
  std::string_view description;
};

inline constexpr std::string_view kHintText = "値欄に10桁の10進数を入力してEnterキーで変換されます";

inline constexpr AccessibleCase kAccessibleTexts[] = {
    {"", "Horvande", "1970年1月1日からの秒数を、ローカルの日付と時刻に変換します"},
    {"Edit1", "値", kHintText},
    {"Edit2", "日時", ""},
    {"Edit3", "転記値", ""},
    {"CheckBox1", "転記＆CLR", ""},
    {"Button2", "+日", ""},
    {"Button3", "+時", ""},
    {"Button4", "時未満切り捨て", ""},
    {"Button5", "+分", ""},
    {"Button6", "+秒", ""},
    {"Button7", "日未満切り捨て", ""},
    {"Button8", "-日", ""},
    {"Button9", "-時", ""},
    {"Button10", "-分", ""},
    {"Button11", "-秒", ""},
    {"Button12", "現在日時", ""},
    {"Label1", "値", ""},
    {"Label2", "日時", ""},
    {"Label3", "1234567890", ""},
    {"Label4", "未満切り捨て", ""},
};

// The tab order, with all buttons shown and while transcribing.
inline constexpr std::string_view kTabOrder[] = {
    "Edit1",   "CheckBox1", "Edit3",   "Edit2",    "Button2", "Button8", "Button3", "Button9",
    "Button5", "Button10",  "Button6", "Button11", "Button7", "Button4", "Button12"};
inline constexpr std::string_view kTabOrderWhileTranscribing[] = {"Edit1", "CheckBox1", "Edit3",
                                                                  "Edit2", "Button12"};

// Typed into the value field, then Enter (the switch off).
struct ConvertCase {
  std::string_view zone;  // TZ
  std::string_view typed;
  std::string_view shown;  // the date-time field
  std::string_view note;
};

inline constexpr ConvertCase kConvertCases[] = {
    {"JST-9", "", "Thu Jan 01 09:00:00 1970", "an empty field reads as 0"},
    {"JST-9", "1000000000", "Sun Sep 09 10:46:40 2001", "the worked example"},
    {"JST-9", "2147483647", "Tue Jan 19 12:14:07 2038", "the largest value"},
    {"JST-9", "951782400", "Tue Feb 29 09:00:00 2000", "the leap day of a century year"},
    {"JST-9", "-32400", "Thu Jan 01 00:00:00 1970", "the earliest value with a local time"},
    {"JST-9", "-32401", "(null)", "one second before it: the local year is 1969"},
    {"JST-9", "9999999999", "Tue Jan 19 12:14:07 2038", "too large: clamped to the largest"},
    {"JST-9", "4294967296", "Tue Jan 19 12:14:07 2038", "2^32: clamped, not wrapped to 0"},
    {"JST-9", " 12ab", "Thu Jan 01 09:00:12 1970", "a leading blank skipped, the tail dropped"},
    {"JST-9", "abc", "Thu Jan 01 09:00:00 1970", "no digits read as 0"},
    {"ABC5", "0", "(null)", "UTC-5 puts 0 in 1969"},
    {"EST5EDT", "18000", "Thu Jan 01 00:00:00 1970", "midnight of the first day in UTC-5"},
    {"EST5EDT", "544604400", "Sun Apr 05 03:00:00 1987", "the first second of daylight time"},
    {"EST5EDT", "562143600", "Sun Oct 25 02:00:00 1987", "the first second back in standard time"},
    {"EST5EDT", "1000000000", "Sat Sep 08 21:46:40 2001", "the worked example in daylight time"},
};

// A value written into the value field, then one button clicked.
struct CommandCase {
  std::string_view zone;
  std::string_view start;
  int button;              // 2 … 12
  std::string_view value;  // the value field afterwards
  std::string_view shown;  // the date-time field afterwards
  std::string_view note;
  bool readsTheClock() const { return button == 12; }
};

inline constexpr CommandCase kCommandCases[] = {
    {"JST-9", "1000000000", 2, "1000086400", "Mon Sep 10 10:46:40 2001", "+日"},
    {"JST-9", "1000000000", 3, "1000003600", "Sun Sep 09 11:46:40 2001", "+時"},
    {"JST-9", "", 5, "60", "Thu Jan 01 09:01:00 1970", "+分 from an empty field"},
    {"JST-9", " 12ab", 6, "13", "Thu Jan 01 09:00:13 1970", "+秒 rewrites the text normalised"},
    {"JST-9", "86400", 8, "0", "Thu Jan 01 09:00:00 1970", "-日 down to zero"},
    {"JST-9", "3600", 9, "0", "Thu Jan 01 09:00:00 1970", "-時 down to zero"},
    {"JST-9", "60", 10, "0", "Thu Jan 01 09:00:00 1970", "-分 down to zero"},
    {"JST-9", "1000000000", 11, "999999999", "Sun Sep 09 10:46:39 2001", "-秒"},
    {"JST-9", "2147483647", 2, "-2147397249", "(null)", "+日 wraps at the top"},
    {"JST-9", "2147483647", 6, "-2147483648", "(null)", "+秒 wraps at the top"},
    {"JST-9", "-2147483648", 11, "2147483647", "Tue Jan 19 12:14:07 2038",
     "-秒 wraps at the bottom"},
    {"JST-9", "-2147483648", 8, "2147397248", "Mon Jan 18 12:14:08 2038",
     "-日 wraps at the bottom"},
    {"JST-9", "1000000000", 4, "999997200", "Sun Sep 09 10:00:00 2001", "時 cuts to the hour"},
    {"JST-9", "-5000", 4, "-3600", "Thu Jan 01 08:00:00 1970", "時 moves a negative value up"},
    {"JST-9", "1000000000", 7, "999961200", "Sun Sep 09 00:00:00 2001",
     "日 cuts to midnight UTC+9"},
    {"JST-9", "999990000", 7, "999874800", "Sat Sep 08 00:00:00 2001",
     "日 before 09:00 goes a day back"},
    {"JST-9", "5000", 7, "-32400", "Thu Jan 01 00:00:00 1970", "日 on the first day"},
    {"JST-9", "", 7, "-32400", "Thu Jan 01 00:00:00 1970", "日 on an empty field"},
    {"JST-9", "-90000", 7, "-118800", "(null)", "日 writes a value with no local time"},
    {"JST-9", "-2147483648", 7, "2147462896", "Tue Jan 19 06:28:16 2038", "日 wraps at the bottom"},
    {"JST-9", "2147483647", 7, "2147439600", "Tue Jan 19 00:00:00 2038", "日 at the top"},
    {"JST-9", "", 12, "1030412294", "Tue Aug 27 10:38:14 2002", "現在日時"},
    {"EST5EDT", "544554000", 2, "544640400", "Sun Apr 05 13:00:00 1987",
     "+日 over the April switch"},
    {"EST5EDT", "544600800", 3, "544604400", "Sun Apr 05 03:00:00 1987", "+時 into daylight time"},
    {"EST5EDT", "562089600", 2, "562176000", "Sun Oct 25 11:00:00 1987",
     "+日 over the October switch"},
    {"EST5EDT", "1000000000", 7, "999961200", "Sat Sep 08 11:00:00 2001", "日 ignores the zone"},
    {"EST5EDT", "", 12, "1030459094", "Tue Aug 27 10:38:14 2002", "現在日時 in daylight time"},
};

// A step back that would leave a negative value changes no field.
struct RefusedStep {
  std::string_view start;
  int button;
  std::string_view note;
};

inline constexpr RefusedStep kRefusedBackSteps[] = {
    {"80000", 8, "-日 from 80000"},
    {"3599", 9, "-時 from 3599"},
    {"59", 10, "-分 from 59"},
    {"0", 11, "-秒 from 0"},
    {"", 11, "-秒 from an empty field"},
    {"-5", 11, "-秒 from -5"},
    {"x1", 8, "-日 from text reading as 0"},
};

// Transcribe mode in UTC+9: each Enter moves the value, normalised, into the
// third field and empties the value field.
struct TranscribeCase {
  std::string_view typed;
  std::string_view shown;
  std::string_view transcribed;
  std::string_view note;
};

inline constexpr TranscribeCase kTranscribeCases[] = {
    {"1000000000", "Sun Sep 09 10:46:40 2001", "1000000000", "the worked example"},
    {" 0012", "Thu Jan 01 09:00:12 1970", "12", "kept as read: no blank, no leading zeros"},
    {"", "Thu Jan 01 09:00:00 1970", "0", "an empty field transcribes 0"},
    {"-99999999", "(null)", "-99999999", "a value with no local time is still kept"},
};

// What a person brings into an empty value field, then Enter, in UTC+9:
// typed (keys, or an input method's commit) or pasted (or dropped). The
// field holds what the reading rules read, so it converts as it shows.
struct IncomingCase {
  bool pasted;
  std::string_view text;
  std::string_view field;
  std::string_view shown;
  std::string_view note;
};

// A person's walk through the window in UTC+9 with the examples' clock, as
// a screen reader hears it: what each command has the window announce. A
// command whose answer is what the fields already said announces nothing.
// The transcribe sentence is in the person's language: `said` where the
// messages show as written (English), `saidInJapanese` under a Japanese
// locale; a date alone is the same in both.
struct SpokenStep {
  std::string_view note;
  std::string_view entered;  // written into the value field first, unless empty
  int button;                // 1 (Enter) … 12; 0 clicks the switch
  std::string_view said;     // "" for nothing
  std::string_view saidInJapanese;
};

inline constexpr SpokenStep kSpokenWalk[] = {
    {"Enter converts", "1000000000", 1, "Sun Sep 09 10:46:40 2001", "Sun Sep 09 10:46:40 2001"},
    {"a second Enter on the same value", "", 1, "", ""},
    {"+日", "", 2, "Mon Sep 10 10:46:40 2001", "Mon Sep 10 10:46:40 2001"},
    {"日 cuts to the day", "", 7, "Mon Sep 10 00:00:00 2001", "Mon Sep 10 00:00:00 2001"},
    {"時 on a whole hour changes nothing", "", 4, "", ""},
    {"-日 refused below zero", "5", 8, "", ""},
    {"-秒 after the refused step", "", 11, "Thu Jan 01 09:00:04 1970", "Thu Jan 01 09:00:04 1970"},
    {"現在日時", "", 12, "Tue Aug 27 10:38:14 2002", "Tue Aug 27 10:38:14 2002"},
    {"the switch on", "", 0, "", ""},
    {"Enter on the same value, now transcribed", "", 1,
     "Tue Aug 27 10:38:14 2002, transcribed value 1030412294",
     "Tue Aug 27 10:38:14 2002、転記値 1030412294"},
    {"Enter in transcribe mode", "1000000000", 1,
     "Sun Sep 09 10:46:40 2001, transcribed value 1000000000",
     "Sun Sep 09 10:46:40 2001、転記値 1000000000"},
    {"the same value again", "1000000000", 1, "", ""},
    {"Enter on the emptied field", "", 1, "Thu Jan 01 09:00:00 1970, transcribed value 0",
     "Thu Jan 01 09:00:00 1970、転記値 0"},
    {"a value no local time can place", "-99999999", 1, "(null), transcribed value -99999999",
     "(null)、転記値 -99999999"},
    {"another such value: the date stays, the value changes", "-88888888", 1,
     "(null), transcribed value -88888888", "(null)、転記値 -88888888"},
    {"the switch off", "", 0, "", ""},
    {"+秒 on the emptied field", "", 6, "Thu Jan 01 09:00:01 1970", "Thu Jan 01 09:00:01 1970"},
};

inline constexpr IncomingCase kIncomingCases[] = {
    {false, "１０００００００００", "1000000000", "Sun Sep 09 10:46:40 2001",
     "full-width digits, as a Japanese input method commits them"},
    {false, "－１", "-1", "Thu Jan 01 08:59:59 1970", "full-width minus"},
    {false, "\u2212５", "-5", "Thu Jan 01 08:59:55 1970", "the minus sign U+2212"},
    {true, " 1000000000", "1000000000", "Sun Sep 09 10:46:40 2001",
     "a leading space, as copied from a table"},
    {true, "\t1000000000\r\n", "1000000000", "Sun Sep 09 10:46:40 2001",
     "a tab before, a line end after"},
    {true, "1,000,000,000", "1000000000", "Sun Sep 09 10:46:40 2001", "digit groups of three"},
    {true, "１，０００", "1000", "Thu Jan 01 09:16:40 1970", "full-width digits and comma"},
    {true, "1,00,000", "1,00,000", "Thu Jan 01 09:00:01 1970",
     "groups not of three: fitted as it is"},
    {true, "\u3000\u00a012345678901234", "1234567890", "Sat Feb 14 08:31:30 2009",
     "blanks dropped before the text is fitted"},
};

}  // namespace window::cases
