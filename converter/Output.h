// horvande-convert's standard output: lines gathered into one block and
// written when it fills, when the input stalls, or at the end. The first
// failed write is kept, and from then on nothing more is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "MomentDate.h"
#include "Streams.h"
#include "Tally.h"
#include "Zone.h"

namespace convert {

class Output {
 public:
  // Room for the longest line the program writes in one go: a value, a tab,
  // a date-time text and a line feed, each with the longest fraction.
  static constexpr std::size_t kLineRoom = 2 * valuetext::kLineCapacity;
  // Written a mebibyte at a time: each write into a file costs the file
  // system's bookkeeping as well as the copy, and fewer, larger ones were
  // measurably faster, for lines and for text alike.
  static constexpr std::size_t kDefaultBlock = std::size_t{1024} << 10;

  explicit Output(Sink& sink, std::size_t block = kDefaultBlock);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Room for one line (kLineRoom bytes) at the end of what is gathered.
  char* Reserve() {
    if (used_ > block_) Flush();
    return buffer_.data() + used_;
  }
  // The line reserved above now ends at `end`.
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }

  // Text of any length. Inline where it fits before the block's end, as
  // the short runs between values in text mostly do.
  void Append(std::string_view text) {
    if (used_ < block_ && text.size() <= block_ - used_) {
      std::memcpy(buffer_.data() + used_, text.data(), text.size());
      used_ += text.size();
      return;
    }
    AppendAcross(text);
  }

  // Writes what is gathered, then what `next` has gathered, where
  // FlushesThen named one. Returns false once any write of its own has
  // failed.
  bool Flush();
  // Each Flush of this one flushes `next` after it: the messages of a run,
  // which go elsewhere, come out as its output does, at a stall and at the
  // end, in blocks.
  void FlushesThen(Output* next) { next_ = next; }

  // Where each value converted is told of, if anywhere.
  void TellConverted(Tally* tally) { tally_ = tally; }
  void Converted(std::int32_t value, const valuetext::Fraction& fraction) {
    if (tally_ != nullptr) tally_->Converted(value, fraction);
  }
  // A whole second's: no fraction is made unless a tally is told.
  void Converted(std::int32_t value) {
    if (tally_ != nullptr) tally_->Converted(value, {});
  }

  void NoLocalTime() {
    if (tally_ != nullptr) tally_->NoLocalTime();
  }
  bool Failed() const { return error_ != 0; }
  // The errno value of the first failed write, or 0.
  int Error() const { return error_; }

 private:
  // Append's text, where it reaches the block's end: in parts, a block
  // written at each.
  void AppendAcross(std::string_view text);

  Sink& sink_;
  std::size_t block_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  int error_ = 0;
  Tally* tally_ = nullptr;
  Output* next_ = nullptr;
};

}  // namespace convert
