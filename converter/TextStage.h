// What each filter is at heart: a stage that is handed a stream's text as
// it comes, in pieces of any size, converts it into an Output, and is told
// when the text ends. The converter hands it the text it has decoded.
#pragma once

#include <span>
#include <string_view>

namespace convert {

class TextStage {
 public:
  virtual ~TextStage() = default;
  // The stream's next text: converted as far as it can be told, the rest
  // held (a line or a value cut by the piece's edge).
  virtual void Feed(std::string_view text) = 0;
  // The stream's end: what was held, converted.
  virtual void Finish() = 0;
  // One command-line argument, answered on its own: a value's date alone,
  // a date's value, or in text its one line, with no line numbers in what
  // a refusal says. Not between a stream's Feed and Finish.
  virtual void Argument(std::string_view text) = 0;
  // Where the stream's next bytes may be read straight into, so that the
  // stage need not copy them: Feed is then handed text that starts there.
  // Empty where the stage has no such room. Valid until the next Feed.
  virtual std::span<char> Room() { return {}; }
};

}  // namespace convert
