#include "TextFilter.h"

#include <cstring>
#include <span>
#include <string>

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

// Reads `in` a block at a time into one buffer, behind what the picker
// held back of the block before, and the two bytes before that.
int Filter(Source& in, Output& out, const PickSettings& settings, const RefusedPick& refused,
           std::uint64_t firstLine) {
  const std::unique_ptr<Picker> picker = PickerFor(settings, out, refused, firstLine);
  const std::size_t block = settings.block;
  const std::unique_ptr<char[]> buffer(new char[kHistory + kMostHeld + block]);
  char* const begin = buffer.get() + kHistory;
  // The stream starts as a line does: nothing before it joins a word.
  std::memset(buffer.get(), '\n', kHistory);
  std::size_t held = 0;
  for (;;) {
    const ReadResult got = in.Read(begin + held, block);
    if (got.error != 0) return got.error;
    const bool atEnd = got.size == 0;
    const char* const end = begin + held + got.size;
    const std::size_t taken = picker->Take(begin, end, atEnd);
    if (atEnd) break;
    held = static_cast<std::size_t>(end - begin) - taken;
    std::memmove(buffer.get(), begin + taken - kHistory, kHistory + held);
    if (got.size < block) out.Flush();
    if (out.Failed()) return 0;
  }
  return 0;
}

// An argument, then its line end.
class ArgumentSource final : public Source {
 public:
  ArgumentSource(std::string_view text, std::string_view lineEnd) : parts_{text, lineEnd} {}
  ReadResult Read(char* into, std::size_t room) override {
    while (next_ < 2 && parts_[next_].empty()) ++next_;
    if (next_ == 2) return {};
    std::string_view& part = parts_[next_];
    const std::size_t size = std::min(room, part.size());
    std::memcpy(into, part.data(), size);
    part.remove_prefix(size);
    return {size, 0};
  }

 private:
  std::string_view parts_[2];
  std::size_t next_ = 0;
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

bool WriteDateOf(Output& out, std::string_view picked, std::int32_t value, bool annotate) {
  static_assert(valuetext::kLineCapacity + 1 <= Output::kLineRoom);
  using Line = std::span<char, valuetext::kLineCapacity>;
  if (!annotate) {
    char* at = out.Reserve();
    const std::size_t length = valuetext::WriteLocalTimeLine(value, Line(at, Line::extent));
    if (length == 0) return false;
    out.Converted(value);
    out.Commit(at + length - 1);  // without the line feed
    return true;
  }
  char date[valuetext::kLineCapacity];
  const std::size_t length = valuetext::WriteLocalTimeLine(value, Line(date));
  if (length == 0) return false;
  out.Converted(value);
  WriteAnswer(out, picked, std::string_view(date, length - 1), true);
  return true;
}

void WriteValueOf(Output& out, std::string_view picked, std::int32_t value, bool annotate) {
  out.Converted(value);
  char text[valuetext::kLongestValue];
  const char* end = valuetext::WriteValueTo(text, value);
  WriteAnswer(out, picked, std::string_view(text, static_cast<std::size_t>(end - text)), annotate);
}

int FilterText(Source& in, Output& out, const PickSettings& settings, const RefusedPick& refused) {
  return Filter(in, out, settings, refused, 1);
}

void PickInArgument(std::string_view text, std::string_view lineEnd, Output& out,
                    const PickSettings& settings, const RefusedPick& refused) {
  ArgumentSource source(text, lineEnd);
  Filter(source, out, settings, refused, 0);
}

}  // namespace convert
