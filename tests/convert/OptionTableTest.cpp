// The option table against everything else that names the options' value
// choices or the page's choices: the three completions, the manual and the
// page's many-values part. A choice dropped from one place, or an option
// the table says the page offers but the page does not hand over, fails.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "OptionTable.h"

namespace convert {
namespace {

std::string Source(const std::string& path) {
  std::ifstream file(std::string(HORVANDE_SOURCE_DIR) + "/" + path);
  EXPECT_TRUE(file) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Joined(std::span<const std::string_view> choices) {
  std::string words;
  for (const std::string_view choice : choices) {
    if (!words.empty()) words += ' ';
    words += choice;
  }
  return words;
}

// The text between `before` and the next `after` past it, in the part of
// `text` from the first `start`: "" where any of them is missing. (Plain
// searches: the sanitized build's GCC warns inside std::regex.)
std::string Between(const std::string& text, const std::string& start, const std::string& before,
                    const std::string& after) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return "";
  const std::size_t begin = text.find(before, from + start.size());
  if (begin == std::string::npos) return "";
  const std::size_t end = text.find(after, begin + before.size());
  if (end == std::string::npos) return "";
  return text.substr(begin + before.size(), end - begin - before.size());
}

// The line of `text` from the first `start`.
std::string LineOf(const std::string& text, const std::string& start) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return "";
  return text.substr(from, text.find('\n', from) - from);
}

// Every text between `before` and the next `after` in `text`, in order.
std::vector<std::string> AllBetween(const std::string& text, const std::string& before,
                                    const std::string& after) {
  std::vector<std::string> found;
  for (std::size_t at = text.find(before); at != std::string::npos;
       at = text.find(before, at + 1)) {
    const std::size_t end = text.find(after, at + before.size());
    if (end == std::string::npos) break;
    found.push_back(text.substr(at + before.size(), end - at - before.size()));
  }
  return found;
}

TEST(OptionTable, EachPlaceOffersAnArgumentsChoicesAsTheTableHasThem) {
  const std::string bash = Source("data/completion/horvande-convert.bash");
  const std::string zsh = Source("data/completion/_horvande-convert");
  const std::string fish = Source("data/completion/horvande-convert.fish");
  const std::string manual = Source("data/horvande-convert.1.in");
  const std::string page = Source("web/shell.html");
  int withChoices = 0;
  for (const OptionInfo& info : AllOptions()) {
    if (info.choices.empty()) continue;
    ++withChoices;
    const std::string name(info.name);
    const std::string words = Joined(info.choices);
    SCOPED_TRACE("--" + name);
    // bash: the words after the option, in its case; zsh and fish: on the
    // option's own line.
    EXPECT_EQ(Between(bash, "    --" + name + ")\n", "compgen -W '", "'"), words) << "bash";
    EXPECT_EQ(Between(LineOf(zsh, "'--" + name + "=["), "", ":(", ")'"), words) << "zsh";
    EXPECT_EQ(Between(LineOf(fish, " -l " + name + " "), "", "-a '", "'"), words) << "fish";
    // The manual's paragraph, up to the next option's, names each in bold.
    const std::string paragraph = Between(manual, ".BI \\-\\-" + name, "\n", "\n.TP");
    ASSERT_FALSE(paragraph.empty()) << "the manual has no paragraph of its own";
    for (const std::string_view choice : info.choices) {
      EXPECT_NE(paragraph.find("\\fB" + std::string(choice) + "\\fR"), std::string::npos)
          << "the manual leaves out " << choice;
    }
    if (!info.inPage) continue;
    // The page's list of them, in the table's order.
    const std::string list = Between(page, "<select id=\"many-" + name + "\">", "", "</select>");
    std::string values;
    for (const std::string& value : AllBetween(list, "value=\"", "\"")) {
      if (!values.empty()) values += ' ';
      values += value;
    }
    EXPECT_EQ(values, words) << "the page's choices";
  }
  EXPECT_GT(withChoices, 0);
}

TEST(OptionTable, ThePageHandsOverTheOptionsTheTableSaysItOffers) {
  std::set<std::string> handed;
  for (std::string word : AllBetween(Source("web/BatchOptions.js"), "'--", "'")) {
    word = word.substr(0, word.find('='));
    handed.insert(word);
  }
  std::set<std::string> offered;
  for (const OptionInfo& info : AllOptions()) {
    if (info.inPage) offered.emplace(info.name);
  }
  EXPECT_FALSE(offered.empty());
  EXPECT_EQ(handed, offered);
}

}  // namespace
}  // namespace convert
