#include "Converter.h"

#include <utility>

#include "DateFilter.h"
#include "ValueFilter.h"
#include "WholeValue.h"

namespace convert {
namespace {

std::unique_ptr<TextStage> StageFor(const ConvertSettings& settings, Output& out, Refused refused) {
  if (settings.picking) {
    PickSettings picking = *settings.picking;
    picking.block = settings.block;
    return PickingStage(picking, out, std::move(refused));
  }
  if (settings.toValue) {
    return DateLinesStage(
        out,
        [refused](std::uint64_t line, std::string_view text, const Refusal& why) {
          refused({line, 0}, text, why);
        },
        settings.zone, settings.unit);
  }
  return ValueLinesStage(
      out, {.strict = settings.strict, .form = settings.dateForm, .zone = settings.zone},
      [refused](std::uint64_t line, std::string_view text, ValueFault fault) {
        refused({line, 0}, text, RefusalOf(fault));
      });
}

}  // namespace

Converter::Converter(const ConvertSettings& settings, Output& out, Refused refused, Tally* tally)
    : decoder_(settings.picking ? Utf16Proof::kSure : Utf16Proof::kAnySign),
      stage_(StageFor(settings, out, std::move(refused))),
      tally_(tally) {}

void Converter::Feed(std::string_view bytes) { Take(decoder_.Feed(bytes)); }

std::span<char> Converter::Room() {
  return decoder_.PassesBytes() ? stage_->Room() : std::span<char>();
}

void Converter::Finish() {
  Take(decoder_.Finish());
  if (decoder_.RefusedAsUtf16()) return;  // nothing of it was read
  stage_->Finish();
}

void Converter::Take(std::string_view text) {
  if (text.empty()) return;
  // Counted first: the text may lie in the stage's room, which the stage
  // reuses as it takes it.
  if (tally_ != nullptr) lines_.Feed(text);
  stage_->Feed(text);
  if (tally_ != nullptr) tally_->LinesRead(lines_.Lines());
}

}  // namespace convert
