// The line count a front end shows is the filters' own: LineCounter agrees
// with the line splitter the filters use on every kind of line end, on a
// byte-order mark whole or begun, and however the pieces cut the text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "LineCounter.h"
#include "LineSplitter.h"

namespace convert {
namespace {

struct Ignored {
  void Line(std::string_view) {}
  void Piece(std::string_view) {}
  void End() {}
};

std::uint64_t SplitterLines(std::string_view text) {
  LineSplitter splitter;
  Ignored ignored;
  splitter.Feed(text, ignored);
  splitter.Finish(ignored);
  return splitter.LineNumber();
}

std::uint64_t CountedLines(std::string_view text, std::size_t piece) {
  LineCounter counter;
  for (std::size_t at = 0; at < text.size(); at += piece) counter.Feed(text.substr(at, piece));
  return counter.Lines();
}

TEST(LineCounter, CountsAsTheFiltersSplit) {
  const struct {
    std::string text;
    std::uint64_t lines;
  } kCases[] = {
      {"", 0},
      {"a", 1},
      {"a\n", 1},
      {"a\nb", 2},
      {"a\r\nb\r\n", 2},
      {"a\rb\r", 2},
      {"\r\r\n\n", 3},
      {"\n\n\n", 3},
      {"\xef\xbb\xbf", 0},
      {"\xef\xbb\xbf\n", 1},
      {"\xef\xbb\xbf"
       "a",
       1},
      {"\xef\xbb", 1},
      {"\xef\xbb\n", 1},
      {"\xef"
       "a\n\xef\xbb\xbf",
       2},
      // CR LF pairs at every place in and across sixteen-byte steps.
      {std::string(15, 'x') + "\r\n" + std::string(14, 'y') + "\r\n\r", 3},
      {std::string(16, '\r') + std::string(16, '\n'), 31},
      {std::string(31, '\r') + "\n", 31},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    ASSERT_EQ(SplitterLines(c.text), c.lines);
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{2}, std::size_t{16}, std::size_t{17}, c.text.size() + 1}) {
      EXPECT_EQ(CountedLines(c.text, piece), c.lines) << "pieces of " << piece;
    }
  }
}

TEST(LineCounter, AgreesWithTheSplitterOnMixedText) {
  std::mt19937 random(20261218);
  const std::string_view kBytes = "ab\r\n\r\n\xef\xbb\xbf";
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 80, '\0');
    for (char& c : text) c = kBytes[random() % kBytes.size()];
    if (round % 3 == 0) text.insert(0, "\xef\xbb\xbf");
    const std::size_t piece = 1 + random() % 40;
    ASSERT_EQ(CountedLines(text, piece), SplitterLines(text))
        << testing::PrintToString(text) << " in pieces of " << piece;
  }
}

}  // namespace
}  // namespace convert
