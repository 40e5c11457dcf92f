// The option table against everything else that names the options' value
// choices or the page's choices: the three completions, the manual and the
// page's many-values part. A choice dropped from one place, or an option
// the table says the page offers but the page does not hand over, fails.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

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

// The first group of `pattern` in `text`, or "" where it is not there.
std::string Found(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(text, match, std::regex(pattern)) ? match[1].str() : "";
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
    EXPECT_EQ(Found(bash, "\\n +--" + name + "\\)\\n[^;]*compgen -W '([^']*)'"), words) << "bash";
    EXPECT_EQ(Found(zsh, "'--" + name + "=\\[[^\\n]*:\\(([^)]*)\\)'"), words) << "zsh";
    EXPECT_EQ(Found(fish, "\\ncomplete [^\\n]* -l " + name + " [^\\n]*-a '([^']*)'"), words)
        << "fish";
    // The manual's paragraph names each choice in bold.
    const std::string paragraph =
        Found(manual, "\\n\\.BI \\\\-\\\\-" + name + "[^\\n]*\\n((?:[^.\\n][^\\n]*\\n)*)");
    ASSERT_FALSE(paragraph.empty()) << "the manual has no paragraph of its own";
    for (const std::string_view choice : info.choices) {
      EXPECT_NE(paragraph.find("\\fB" + std::string(choice) + "\\fR"), std::string::npos)
          << "the manual leaves out " << choice;
    }
    if (!info.inPage) continue;
    // The page's list of them, in the table's order.
    const std::string list = Found(page, "<select id=\"many-" + name + "\">([\\s\\S]*?)</select>");
    std::string values;
    const std::regex value("value=\"([^\"]*)\"");
    for (std::sregex_iterator at(list.begin(), list.end(), value), end; at != end; ++at) {
      if (!values.empty()) values += ' ';
      values += (*at)[1].str();
    }
    EXPECT_EQ(values, words) << "the page's choices";
  }
  EXPECT_GT(withChoices, 0);
}

TEST(OptionTable, ThePageHandsOverTheOptionsTheTableSaysItOffers) {
  const std::string script = Source("web/BatchOptions.js");
  std::set<std::string> handed;
  const std::regex word("'--([a-z-]+)");
  for (std::sregex_iterator at(script.begin(), script.end(), word), end; at != end; ++at) {
    handed.insert((*at)[1].str());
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
