// What a screen reader is told after a command, from the fields before and
// after it: the rule every front end follows. The messages show as written
// here (the C locale); AnnouncementLanguageTest.cpp hears them in Japanese.
#include <gtest/gtest.h>

#include "Announcement.h"

namespace window {
namespace {

constexpr char kSep09[] = "Sun Sep 09 10:46:40 2001";
constexpr char kSep10[] = "Mon Sep 10 10:46:40 2001";

TEST(Announcement, SaysWhatChangedAndNothingElse) {
  const struct {
    SpokenFields before, after;
    bool transcribing;
    const char* said;  // "" for nothing
    const char* language;
    const char* note;
  } kCases[] = {
      {{"", ""}, {kSep09, ""}, false, kSep09, "en", "the first conversion"},
      {{kSep09, ""}, {kSep09, ""}, false, "", "", "the same date again"},
      {{kSep09, ""}, {kSep10, ""}, false, kSep10, "en", "a step"},
      {{kSep09, "5"},
       {kSep09, "6"},
       false,
       "",
       "",
       "off, the transcribed field is not part of the answer"},
      {{kSep09, ""}, {"(null)", ""}, false, "(null)", "en", "a value no local time can place"},
      {{"", ""},
       {kSep09, "1000000000"},
       true,
       "Sun Sep 09 10:46:40 2001, transcribed value 1000000000",
       "en",
       "transcribed: the date and the value in one sentence"},
      {{kSep09, "1000000000"},
       {kSep09, "1000000000"},
       true,
       "",
       "",
       "transcribed: the same value again"},
      {{kSep09, ""},
       {kSep09, "1000000000"},
       true,
       "Sun Sep 09 10:46:40 2001, transcribed value 1000000000",
       "en",
       "transcribed: the switch was turned on after the date was shown"},
      {{"(null)", "-99999999"},
       {"(null)", "-88888888"},
       true,
       "(null), transcribed value -88888888",
       "en",
       "transcribed: the same date text, another value"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    const auto said = AnnouncementAfter(c.before, c.after, c.transcribing);
    if (*c.said == '\0') {
      EXPECT_FALSE(said.has_value()) << said->text;
      continue;
    }
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(said->text, c.said);
    EXPECT_EQ(said->language, c.language);
  }
}

}  // namespace
}  // namespace window
