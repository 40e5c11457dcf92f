// The converter at the heart of horvande-convert and the page's many-values
// part: it is handed a stream's bytes as they come and converts them into
// an Output, by the settings it was made with. The command line's read loop
// and the page's worker, which is handed a file a batch at a time, both
// drive one; the command line hands it its arguments too.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "LineCounter.h"
#include "Output.h"
#include "Refusal.h"
#include "Settings.h"
#include "Tally.h"
#include "TextDecoder.h"
#include "TextStage.h"

namespace convert {

// How sure the decoder must be that a stream is UTF-16, by `settings`:
// inside text, where every byte not picked is kept, sure (TextDecoder.h).
constexpr Utf16Proof Utf16ProofFor(const Settings& settings) {
  return PicksInText(settings) ? Utf16Proof::kSure : Utf16Proof::kAnySign;
}

class Converter final {
 public:
  // Holds `settings` to its end. `refused` is told of each line, value or
  // date that has no answer (Refusal.h). `tally`, where there is one, is
  // told how many lines have been read after each piece, counted in the
  // text as decoded.
  Converter(const Settings& settings, Output& out, Refused refused, Tally* tally = nullptr);

  // The stream's next bytes, any number of them.
  void Feed(std::string_view bytes);
  // The stream's end.
  void Finish();
  // One command-line argument, answered on its own (TextStage::Argument).
  // A converter answers a run's arguments, or one stream.
  void Argument(std::string_view text);

  // Where the stream's next bytes may be read into, so that they need not
  // be copied: the stage's own room, a block of the settings' size, once
  // the decoder hands the bytes on as they are; empty before that. Feed is
  // then handed bytes that start there.
  std::span<char> Room();
  // How many bytes to read at once: the settings' block.
  std::size_t Block() const { return settings_.block; }

  // Whether the stream was refused whole, as UTF-16 without its mark.
  bool RefusedAsUtf16() const { return decoder_.RefusedAsUtf16(); }

 private:
  void Take(std::string_view text);

  const Settings& settings_;
  TextDecoder decoder_;
  std::unique_ptr<TextStage> stage_;
  Tally* tally_;
  LineCounter lines_;  // where a tally wants the lines counted
};

}  // namespace convert
