// Streams in memory for horvande-convert's tests: a source that hands its
// text out in reads of chosen sizes (as a pipe does), and a sink that can
// fill up like a disk or lose its reader like a pipe.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Streams.h"

namespace convert::testing {

class MemorySource final : public Source {
 public:
  // Each read gives at most the next of `reads` bytes (then the last again);
  // with none, as much as is asked for.
  explicit MemorySource(std::string text, std::vector<std::size_t> reads = {})
      : text_(std::move(text)), reads_(std::move(reads)) {}

  // From the read after `reads` reads, every read fails with `error`.
  void FailAfter(std::size_t reads, int error) {
    failAfter_ = reads;
    error_ = error;
  }

  ReadResult Read(char* into, std::size_t room) override {
    if (error_ != 0 && readsMade_ >= failAfter_) return {0, error_};
    std::size_t size = std::min(room, text_.size() - at_);
    if (!reads_.empty()) size = std::min(size, reads_[std::min(readsMade_, reads_.size() - 1)]);
    ++readsMade_;
    std::memcpy(into, text_.data() + at_, size);
    at_ += size;
    return {size, 0};
  }

  // As if it were a regular file, this one.
  void IsFile(FileIdentity file) { file_ = file; }
  std::optional<FileIdentity> RegularFile() const override { return file_; }

  std::size_t ReadsMade() const { return readsMade_; }
  std::size_t BytesLeft() const { return text_.size() - at_; }

 private:
  std::string text_;
  std::vector<std::size_t> reads_;
  std::size_t at_ = 0;
  std::size_t readsMade_ = 0;
  std::size_t failAfter_ = 0;
  int error_ = 0;
  std::optional<FileIdentity> file_;
};

class MemorySink final : public Sink {
 public:
  // Takes `room` bytes, then fails every write with `error` (ENOSPC for a
  // full disk, EPIPE for a pipe whose reader has gone).
  explicit MemorySink(std::size_t room = std::string::npos, int error = 0)
      : room_(room), error_(error) {}

  int Write(std::string_view bytes) override {
    ++writes_;
    const std::size_t taken = std::min(bytes.size(), room_ - std::min(room_, text.size()));
    text.append(bytes.substr(0, taken));
    return taken < bytes.size() ? error_ : 0;
  }

  void IsFile(FileIdentity file) { file_ = file; }
  std::optional<FileIdentity> RegularFile() const override { return file_; }
  // As if it wrote into `place`, a terminal or a pipe another sink may
  // share.
  void WritesInto(FileIdentity place) { destination_ = place; }
  std::optional<FileIdentity> Destination() const override { return file_ ? file_ : destination_; }

  std::size_t Writes() const { return writes_; }

  std::string text;

 private:
  std::size_t room_;
  int error_;
  std::size_t writes_ = 0;
  std::optional<FileIdentity> file_;
  std::optional<FileIdentity> destination_;
};

}  // namespace convert::testing
