// A stage of whole lines (TextStage.h): the line splitter hands each line
// of the text it is fed to a `Handler`, which answers an argument too. The
// value filter and the date filter are each one, with a handler of their
// own, made of (settings, out, the splitter, refused).
#pragma once

#include <string_view>
#include <utility>

#include "LineSplitter.h"
#include "Output.h"
#include "Refusal.h"
#include "Settings.h"
#include "TextStage.h"

namespace convert {

template <typename Handler>
class LineStage final : public TextStage {
 public:
  LineStage(const Settings& settings, Output& out, Refused refused)
      : lines_(settings, out, splitter_, std::move(refused)) {}
  void Feed(std::string_view text) override { splitter_.Feed(text, lines_); }
  void Finish() override { splitter_.Finish(lines_); }
  void Argument(std::string_view text) override { lines_.Argument(text); }

 private:
  LineSplitter splitter_;  // before the handler, which keeps a reference to it
  Handler lines_;
};

}  // namespace convert
