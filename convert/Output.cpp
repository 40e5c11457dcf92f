#include "Output.h"

#include <algorithm>
#include <cstring>

namespace convert {

Output::Output(Sink& sink, std::size_t block)
    : sink_(sink), block_(block), buffer_(block + kLineRoom) {}

void Output::Append(std::string_view text) {
  while (!text.empty()) {
    const std::size_t part = std::min(text.size(), kLineRoom);
    char* at = Reserve();
    std::memcpy(at, text.data(), part);
    Commit(at + part);
    text.remove_prefix(part);
  }
}

bool Output::WriteThrough(std::span<const std::string_view> parts) {
  if (error_ != 0) return false;
  std::vector<std::string_view> all = {std::string_view(buffer_.data(), used_)};
  all.insert(all.end(), parts.begin(), parts.end());
  std::erase_if(all, [](std::string_view part) { return part.empty(); });
  used_ = 0;
  if (!all.empty()) error_ = sink_.WriteParts(all);
  return error_ == 0;
}

bool Output::Flush() {
  if (used_ > 0 && error_ == 0) error_ = sink_.Write(std::string_view(buffer_.data(), used_));
  // After a failure the text is dropped: the run is ending, and must not
  // grow without bound on its way there.
  used_ = 0;
  return error_ == 0;
}

}  // namespace convert
