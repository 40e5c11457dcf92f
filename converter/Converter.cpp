/*
 * Runs a stream's bytes through the decoder and hands the decoded text to a single stage, chosen
 * from the settings at construction. Feed and Finish share Take, so text the decoder gives only at
 * the end is counted and converted like the rest. Arguments bypass the decoder and the tally and
 * go straight to the stage.
 */
#include "Converter.h"

#include <utility>

#include "DateFilter.h"
#include "TextFilter.h"
#include "ValueFilter.h"

namespace convert {
namespace {

std::unique_ptr<TextStage> StageFor(const Settings& settings, Output& out, Refused refused) {
  switch (settings.mode) {
    case Mode::kWholeLines:
      return settings.toValue ? DateLinesStage(settings, out, std::move(refused))
                              : ValueLinesStage(settings, out, std::move(refused));
    case Mode::kInText:
    case Mode::kFields:
    case Mode::kJsonLines:
      break;
  }
  return PickingStage(settings, out, std::move(refused));
}

}  // namespace

Converter::Converter(const Settings& settings, Output& out, Refused refused, Tally* tally)
    : settings_(settings),
      decoder_(Utf16ProofFor(settings)),
      stage_(StageFor(settings, out, std::move(refused))),
      tally_(tally) {}

void Converter::Feed(std::string_view bytes) { Take(decoder_.Feed(bytes)); }

std::span<char> Converter::Room() {
  return decoder_.PassesBytes() ? stage_->Room() : std::span<char>();
}

void Converter::Finish() {
  // The decoder's last text must reach the stage before the stage itself is finished.
  Take(decoder_.Finish());
  if (decoder_.RefusedAsUtf16()) return;  // nothing of it was read
  stage_->Finish();
}

void Converter::Argument(std::string_view text) { stage_->Argument(text); }

void Converter::Take(std::string_view text) {
  // An empty piece reaches neither the stage nor the tally.
  if (text.empty()) return;
  // Counted first: the text may lie in the stage's room, which the stage
  // reuses as it takes it.
  if (tally_ != nullptr) lines_.Feed(text);
  stage_->Feed(text);
  if (tally_ != nullptr) tally_->LinesRead(lines_.Lines());
}

}  // namespace convert
