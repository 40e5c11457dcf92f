// Putting values into a message: in order, reordered by a translation, and a
// pattern that asks for more than it is given kept as it stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"

namespace {

TEST(Format, PutsValuesWhereTheMessageSays) {
  const struct {
    const char* pattern;
    std::vector<std::string_view> values;
    const char* expected;
    const char* note;
  } kCases[] = {
      {"%s: not a whole number", {"'abc'"}, "'abc': not a whole number", "one value"},
      {"%s, line %s: %s", {"a", "3", "'x'"}, "a, line 3: 'x'", "in order"},
      {"%1$s: %3$s ではなく %2$s",
       {"'d'", "Sun", "Mon"},
       "'d': Mon ではなく Sun",
       "a translation reorders them"},
      {"%2$s %2$s", {"a", "b"}, "b b", "one value twice"},
      {"%2$s %s", {"a", "b"}, "b a", "a numbered value leaves the running count as it was"},
      {"%1$s%s%s", {"a", "b"}, "aab", "the running count starts at the first value"},
      {"%10$s %1$s",
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
       "j a",
       "two digits name the tenth value"},
      {"100%% %s", {"x"}, "100% x", "a percent sign"},
      {"%s and %s", {"only"}, "only and %s", "fewer values than asked: kept as written"},
      {"%5$s", {"a"}, "%5$s", "a value that is not there"},
      {"%0$s %d %", {"a"}, "%0$s %d %", "directives it does not know"},
      {"%s", {"%s%1$s"}, "%s%1$s", "a value is never read as a pattern"},
      {"", {}, "", "nothing"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(messages::Format(c.pattern, c.values), c.expected);
  }
}

TEST(Format, AMessageWithNoTranslationShowsAsWritten) {
  // No language chosen: the C locale, where gettext translates nothing.
  EXPECT_EQ(messages::Text("%s: no such thing here", {"'x'"}), "'x': no such thing here");
}

}  // namespace
