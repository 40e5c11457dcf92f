// The transcribe sentence in the person's language, from the catalogue the
// build made (build/share/locale), as the Linux programs find it: the
// locale's language picks it, and the announcement carries its tag.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "Announcement.h"
#include "Messages.h"

namespace window {
namespace {

TEST(AnnouncementLanguage, TheTranscribeSentenceIsInThePersonsLanguage) {
  const struct {
    const char* lang;  // LANG, with nothing else set
    const char* said;
    const char* language;
  } kCases[] = {
      {"ja_JP.UTF-8", "Sun Sep 09 10:46:40 2001、転記値 1000000000", "ja"},
      {"en_US.UTF-8", "Sun Sep 09 10:46:40 2001, transcribed value 1000000000", "en"},
      {"C.UTF-8", "Sun Sep 09 10:46:40 2001, transcribed value 1000000000", "en"},
  };
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(variable);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.lang);
    setenv("LANG", c.lang, 1);
    messages::UsePersonsLanguage();
    const auto said = AnnouncementAfter({"", ""}, {"Sun Sep 09 10:46:40 2001", "1000000000"}, true);
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(said->text, c.said);
    EXPECT_EQ(said->language, c.language);
    // The date alone is the window's own text, English in every language.
    EXPECT_EQ(AnnouncementAfter({"", ""}, {"Sun Sep 09 10:46:40 2001", ""}, false)->language, "en");
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace window
