#include "Output.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "ValueText.h"

namespace convert {

Output::Output(Sink& sink, std::size_t block)
    : sink_(sink), block_(block), buffer_(block + kLineRoom) {}

void Output::AppendAcross(std::string_view text) {
  while (!text.empty()) {
    if (used_ >= block_) Flush();
    const std::size_t part = std::min(text.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, text.data(), part);
    used_ += part;
    text.remove_prefix(part);
  }
}

bool Output::Flush() {
  if (used_ > 0 && error_ == 0) error_ = sink_.Write(std::string_view(buffer_.data(), used_));
  // After a failure the text is dropped: the run is ending, and must not
  // grow without bound on its way there.
  used_ = 0;
  if (next_ != nullptr) next_->Flush();
  return error_ == 0;
}

}  // namespace convert
