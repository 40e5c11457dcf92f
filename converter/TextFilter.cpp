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

std::unique_ptr<Picker> PickerFor(const Settings& settings, Output& out, const Refused& refused,
                                  std::uint64_t firstLine) {
  if (settings.mode == Mode::kJsonLines) return JsonLines(settings, out, refused, firstLine);
  if (settings.mode == Mode::kFields) return PickedFields(settings, out, refused, firstLine);
  if (settings.toValue) return DatesInText(settings, out, refused, firstLine);
  return NumbersInText(settings, out, refused, firstLine);
}

// A picker behind the buffer it takes from: each piece of text fed goes in
// a block at a time, behind what the picker held back of the block before,
// and the bytes before that.
class PickStage final : public TextStage {
 public:
  PickStage(const Settings& settings, Output& out, Refused refused)
      : settings_(settings),
        out_(out),
        refused_(std::move(refused)),
        buffer_(new char[kHistory + MostHeld(settings) + settings.block]) {
    Start(1);
  }

  void Feed(std::string_view text) override {
    char* const begin = buffer_.get() + kHistory;
    while (!text.empty()) {
      const std::size_t part = std::min(text.size(), settings_.block);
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

  // A line of its own, whose refusals name no line.
  void Argument(std::string_view text) override {
    Start(0);
    Feed(text);
    Feed(settings_.argumentEnd);
    Finish();
  }

  // A block's room, right after what the picker held back.
  std::span<char> Room() override { return {buffer_.get() + kHistory + held_, settings_.block}; }

 private:
  // A stream's start, its lines counted from `firstLine` (0 counts none):
  // nothing before it joins a word, as at a line's start.
  void Start(std::uint64_t firstLine) {
    picker_ = PickerFor(settings_, out_, refused_, firstLine);
    std::memset(buffer_.get(), '\n', kHistory);
    held_ = 0;
  }

  const Settings& settings_;
  Output& out_;
  Refused refused_;  // the picker keeps a reference to it
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<Picker> picker_;
  std::size_t held_ = 0;
};

}  // namespace

std::unique_ptr<TextStage> PickingStage(const Settings& settings, Output& out, Refused refused) {
  return std::make_unique<PickStage>(settings, out, std::move(refused));
}

}  // namespace convert
