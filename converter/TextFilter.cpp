#include "TextFilter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "Picker.h"
#include "ValueText.h"

namespace convert {
namespace {

std::unique_ptr<Picker> PickerFor(const PickSettings& settings, Output& out,
                                  const RefusedPick& refused, std::uint64_t firstLine) {
  if (settings.fields) return PickedFields(settings, out, refused, firstLine);
  if (settings.toValue) return DatesInText(settings, out, refused, firstLine);
  return NumbersInText(settings, out, refused, firstLine);
}

// A picker behind the buffer it takes from: each piece of text fed goes in
// a block at a time, behind what the picker held back of the block before,
// and the two bytes before that.
class PickStage final : public TextStage {
 public:
  PickStage(const PickSettings& settings, Output& out, RefusedPick refused, std::uint64_t firstLine)
      : refused_(std::move(refused)),
        picker_(PickerFor(settings, out, refused_, firstLine)),
        block_(settings.block),
        buffer_(new char[kHistory + kMostHeld + block_]) {
    // The stream starts as a line does: nothing before it joins a word.
    std::memset(buffer_.get(), '\n', kHistory);
  }

  void Feed(std::string_view text) override {
    char* const begin = buffer_.get() + kHistory;
    while (!text.empty()) {
      const std::size_t part = std::min(text.size(), block_);
      // Text read into Room is in its place already.
      if (text.data() != begin + held_) std::memcpy(begin + held_, text.data(), part);
      text.remove_prefix(part);
      const char* const end = begin + held_ + part;
      const std::size_t taken = picker_->Take(begin, end, false);
      held_ = static_cast<std::size_t>(end - begin) - taken;
      std::memmove(buffer_.get(), begin + taken - kHistory, kHistory + held_);
    }
  }

  void Finish() override {
    char* const begin = buffer_.get() + kHistory;
    picker_->Take(begin, begin + held_, true);
    held_ = 0;
  }

  // A block's room, right after what the picker held back.
  std::span<char> Room() override { return {buffer_.get() + kHistory + held_, block_}; }

 private:
  RefusedPick refused_;  // before the picker, which keeps a reference to it
  std::unique_ptr<Picker> picker_;
  std::size_t block_;
  std::unique_ptr<char[]> buffer_;
  std::size_t held_ = 0;
};

// `picked`, then `answer` in brackets, or `answer` alone. A picked field
// may be long (a value with a thousand leading zeros is still a value).
void WriteAnswer(Output& out, std::string_view picked, std::string_view answer, bool annotate) {
  if (annotate) {
    out.Append(picked);
    out.Append("[");
  }
  out.Append(answer);
  if (annotate) out.Append("]");
}

}  // namespace

bool WriteDateOf(Output& out, std::string_view picked, const valuetext::Moment& moment,
                 const AnswerForm& form) {
  static_assert(valuetext::kLineCapacity + 1 <= Output::kLineRoom);
  using Line = std::span<char, valuetext::kLineCapacity>;
  if (!form.annotate) {
    char* at = out.Reserve();
    const std::size_t length =
        valuetext::WriteMomentDateLine(moment, form.form, form.zone, Line(at, Line::extent));
    if (length == 0) return false;
    out.Converted(moment.value, moment.fraction);
    out.Commit(at + length - 1);  // without the line feed
    return true;
  }
  char date[valuetext::kLineCapacity];
  const std::size_t length =
      valuetext::WriteMomentDateLine(moment, form.form, form.zone, Line(date));
  if (length == 0) return false;
  out.Converted(moment.value, moment.fraction);
  WriteAnswer(out, picked, std::string_view(date, length - 1), true);
  return true;
}

void WriteValueOf(Output& out, std::string_view picked, const valuetext::Moment& moment,
                  const AnswerForm& form) {
  out.Converted(moment.value, moment.fraction);
  char text[valuetext::kLongestMoment];
  const char* end = valuetext::WriteMomentTo(text, moment, form.unit);
  WriteAnswer(out, picked, std::string_view(text, static_cast<std::size_t>(end - text)),
              form.annotate);
}

std::unique_ptr<TextStage> PickingStage(const PickSettings& settings, Output& out,
                                        RefusedPick refused) {
  return std::make_unique<PickStage>(settings, out, std::move(refused), 1);
}

int FilterText(Source& in, Output& out, const PickSettings& settings, const RefusedPick& refused) {
  PickStage stage(settings, out, refused, 1);
  return Pump(in, stage, out, settings.block);
}

void PickInArgument(std::string_view text, std::string_view lineEnd, Output& out,
                    const PickSettings& settings, const RefusedPick& refused) {
  PickStage stage(settings, out, refused, 0);
  stage.Feed(text);
  stage.Feed(lineEnd);
  stage.Finish();
}

}  // namespace convert
