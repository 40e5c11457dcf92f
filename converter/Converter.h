// The converter at the heart of horvande-convert and the page's many-values
// part: it is handed a stream's bytes as they come and converts them into
// an Output, by the settings it was made with. The command line's read loop
// and the page's worker, which is handed a file a batch at a time, both
// drive one.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "LineCounter.h"
#include "Output.h"
#include "Tally.h"
#include "TextDecoder.h"
#include "TextFilter.h"
#include "TextStage.h"
#include "Zone.h"

namespace convert {

// How a stream is read.
struct ConvertSettings {
  // Values or dates inside text (--in-text, --fields); without, one whole
  // value a line (the window's rule), or one date a line (`toValue`). Its
  // block, strictness and zone are the ones below.
  std::optional<PickSettings> picking;
  bool toValue = false;
  valuetext::Unit unit = valuetext::Unit::kSeconds;           // of the values one date a line gives
  valuetext::DateForm dateForm = valuetext::DateForm::kTool;  // of one value a line's date
  bool strict = false;                         // tell of each line or value that has no answer
  std::size_t block = std::size_t{256} << 10;  // the most the filters take at once
  // The zone every date is read and written in: the run's own, handed
  // over, never the process's read back.
  timerules::ZoneSettings zone{};
};

// Told of each value or date that has no answer, or of each line, under
// `strict` only where it is not picked (a whole line's value): where it is
// (its field 0 for a whole line), its text, and why.
using Refused = RefusedPick;

class Converter final : public TextStage {
 public:
  // `tally`, where there is one, is told how many lines have been read
  // after each piece, counted in the text as decoded.
  Converter(const ConvertSettings& settings, Output& out, Refused refused, Tally* tally = nullptr);

  // The stream's next bytes, any number of them.
  void Feed(std::string_view bytes) override;
  // The stream's end.
  void Finish() override;
  // The stage's own room, once the decoder hands the bytes on as they are.
  std::span<char> Room() override;

  // Whether the stream was refused whole, as UTF-16 without its mark.
  bool RefusedAsUtf16() const { return decoder_.RefusedAsUtf16(); }

 private:
  void Take(std::string_view text);

  TextDecoder decoder_;
  std::unique_ptr<TextStage> stage_;
  Tally* tally_;
  LineCounter lines_;  // where a tally wants the lines counted
};

}  // namespace convert
