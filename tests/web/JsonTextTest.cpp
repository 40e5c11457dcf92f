// The page's C++ hands its JavaScript texts as JSON, which JSON.parse must
// read back as the same text: every escape, and every run of plain text
// between them, in place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "JsonText.h"

namespace {

using namespace std::string_view_literals;

struct JsonCase {
  std::string_view text;
  std::string_view json;
};

void PrintTo(const JsonCase& c, std::ostream* out) { *out << c.json; }

class JsonTextTest : public testing::TestWithParam<JsonCase> {};

TEST_P(JsonTextTest, EscapesWhatJsonMustAndKeepsTheRest) {
  EXPECT_EQ(convert::JsonText(GetParam().text), GetParam().json);
}

TEST_P(JsonTextTest, AppendsAfterWhatIsThere) {
  std::string json = "{\"a\":";
  convert::AppendJsonText(json, GetParam().text);
  EXPECT_EQ(json, "{\"a\":" + std::string(GetParam().json));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonTextTest,
    testing::Values(JsonCase{"", R"("")"}, JsonCase{"Convert", R"("Convert")"},
                    JsonCase{"\"", R"("\"")"}, JsonCase{"a\\b", R"("a\\b")"},
                    JsonCase{"say \"%s\"", R"("say \"%s\"")"}, JsonCase{"\"\"\\", R"("\"\"\\")"},
                    JsonCase{"line\nnext\t\x1f", R"("line\u000anext\u0009\u001f")"},
                    JsonCase{"\0x"sv, R"("\u0000x")"},
                    JsonCase{"\x7f\u3042\u2026", "\"\x7f\u3042\u2026\""},
                    JsonCase{"変換\"する\"", R"("変換\"する\"")"}));

}  // namespace
