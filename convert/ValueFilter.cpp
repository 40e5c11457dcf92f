#include "ValueFilter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "StreamLines.h"
#include "ValueText.h"

namespace convert {
namespace {

static_assert(valuetext::kLongestValue + 1 + valuetext::kLineCapacity <= Output::kLineRoom);

// VALUE<TAB>DATE and a line feed, into anything with Reserve and Commit.
template <typename Text>
void WriteValueLine(Text& out, std::int32_t value) {
  char* at = valuetext::WriteValueTo(out.Reserve(), value);
  *at++ = '\t';
  at += valuetext::WriteDateTimeFieldLine(
      value, std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
  out.Commit(at);
}

// What the line splitter hands each line to, on the thread that reads.
class ValueLines {
 public:
  ValueLines(Output& out, const LineSplitter& splitter, bool strict, const RefusedLine& refused)
      : out_(out), splitter_(splitter), strict_(strict), refused_(refused) {}

  void Line(std::string_view line) {
    if (strict_) {
      const ValueFault fault = CheckWholeValue(line);
      if (fault != ValueFault::kNone) return Refuse(line, fault);
    }
    WriteValueLine(out_, valuetext::ReadValue(line));
  }

  // A line across blocks: read on as it comes, keeping only its start.
  void Piece(std::string_view piece) {
    if (reading_) reading_ = reader_.Feed(piece);
    if (strict_) {
      check_.Feed(piece);
      if (start_.size() <= kKeptStart) start_.append(piece.substr(0, kKeptStart + 1));
    }
  }

  void End() {
    const ValueFault fault = strict_ ? check_.Fault() : ValueFault::kNone;
    if (fault == ValueFault::kNone) {
      WriteValueLine(out_, reader_.Value());
    } else {
      Refuse(start_, fault);
    }
    reader_ = valuetext::ValueReader();
    reading_ = true;
    check_ = WholeValueCheck();
    start_.clear();
  }

 private:
  // Enough of a refused line to show in its message.
  static constexpr std::size_t kKeptStart = 256;

  void Refuse(std::string_view line, ValueFault fault) {
    out_.Flush();  // the lines before it come before its message
    refused_(splitter_.LineNumber(), line, fault);
  }

  Output& out_;
  const LineSplitter& splitter_;
  bool strict_;
  const RefusedLine& refused_;
  valuetext::ValueReader reader_;
  bool reading_ = true;  // the reader still takes what follows
  WholeValueCheck check_;
  std::string start_;
};

// Converted text of a part of a block, kept until its turn to be written.
// It keeps its room from block to block, and a cache line of its own: two
// threads fill neighbouring parts.
class alignas(64) PartText {
 public:
  char* Reserve() {
    if (capacity_ - used_ < Output::kLineRoom) Grow();
    return text_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - text_.get()); }
  void Clear() { used_ = 0; }
  std::string_view Text() const { return {text_.get(), used_}; }

 private:
  // New room is left unfilled: it is written before it is read.
  void Grow() {
    const std::size_t capacity = std::max(2 * capacity_, std::size_t{1} << 16);
    std::unique_ptr<char[]> text(new char[capacity]);
    if (used_ > 0) std::memcpy(text.get(), text_.get(), used_);
    text_ = std::move(text);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> text_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// Whole lines only, each line's end included.
class WholeLines {
 public:
  explicit WholeLines(PartText& out) : out_(out) {}
  void Line(std::string_view line) { WriteValueLine(out_, valuetext::ReadValue(line)); }
  void Piece(std::string_view) {}  // never: a part holds whole lines
  void End() {}

 private:
  PartText& out_;
};

// Just past the line end that ends at or after `from`, or `stop` when no
// line ends there; never between a CR and its LF.
const char* NextLineStart(const char* from, const char* stop) {
  const char* at = std::find_if(from, stop, [](char c) { return c == '\n' || c == '\r'; });
  if (at == stop) return stop;
  if (*at == '\r' && at + 1 < stop && at[1] == '\n') ++at;
  return at + 1;
}

// Just past the block's last line end (a CR at the very end included), or
// the block's start when no line ends in it.
const char* LastLineStart(const char* start, const char* stop) {
  const char* at = stop;
  while (at > start && at[-1] != '\n' && at[-1] != '\r') --at;
  return at;
}

// A block's whole lines, in parts that the reading thread and one helper
// take in turn: when one is held up (by another process on its core, say),
// the other does more, and neither waits long for the other at the end.
// The first part goes through the reading thread's own splitter, as it
// may end a line begun in the block before.
class SharedBlock {
 public:
  static constexpr std::size_t kParts = 8;

  SharedBlock() = default;
  ~SharedBlock() {
    if (!helper_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_one();
    helper_.join();
  }
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  // Converts `block`: its first part and the rest of its whole lines to
  // `out` in order, leaving its last, unended line to the splitter.
  template <typename Handler>
  void Convert(std::string_view block, LineSplitter& splitter, Handler& handler, Output& out) {
    const char* const start = block.data();
    const char* const stop = start + block.size();
    const char* const tail = LastLineStart(start, stop);
    // Cut the whole lines at line starts near each part's share.
    std::array<const char*, kParts + 1> cuts{};
    cuts[0] = start;
    for (std::size_t k = 1; k < kParts; ++k) {
      const char* near = start + block.size() * k / kParts;
      cuts[k] = std::min(tail, NextLineStart(std::max(near, cuts[k - 1]), stop));
    }
    cuts[kParts] = tail;

    StartHelper();
    {
      const std::lock_guard lock(mutex_);
      for (std::size_t k = 1; k < kParts; ++k) parts_[k] = {cuts[k], cuts[k + 1]};
      next_.store(1);
      done_ = 0;
      ++round_;
    }
    wake_.notify_one();
    splitter.Feed(std::string_view(cuts[0], static_cast<std::size_t>(cuts[1] - cuts[0])), handler);
    TakeParts();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return done_ == kParts - 1; });
    lock.unlock();

    std::uint64_t lines = 0;
    for (std::size_t k = 1; k < kParts; ++k) {
      out.WriteThrough(texts_[k].Text());
      lines += lineCounts_[k];
    }
    const bool endsInCr = tail > start && tail[-1] == '\r';
    if (cuts[1] != tail) splitter.SkipWholeLines(lines, endsInCr);
    splitter.Feed(std::string_view(tail, static_cast<std::size_t>(stop - tail)), handler);
  }

 private:
  struct Part {
    const char* start = nullptr;
    const char* stop = nullptr;
  };

  void StartHelper() {
    if (!helper_.joinable()) helper_ = std::thread([this] { HelperLoop(); });
  }

  void HelperLoop() {
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return closing_ || round_ != seen; });
        if (closing_) return;
        seen = round_;
      }
      TakeParts();
    }
  }

  // Converts parts until none is left.
  void TakeParts() {
    for (std::size_t k; (k = next_.fetch_add(1)) < kParts;) {
      texts_[k].Clear();
      WholeLines lines(texts_[k]);
      LineSplitter splitter;
      splitter.Feed(std::string_view(parts_[k].start,
                                     static_cast<std::size_t>(parts_[k].stop - parts_[k].start)),
                    lines);
      lineCounts_[k] = splitter.LineNumber();
      bool last = false;
      {
        const std::lock_guard lock(mutex_);
        last = ++done_ == kParts - 1;
      }
      if (last) finished_.notify_one();
    }
  }

  std::array<Part, kParts> parts_{};
  std::array<PartText, kParts> texts_;
  std::array<std::uint64_t, kParts> lineCounts_{};
  std::atomic<std::size_t> next_{kParts};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::size_t done_ = 0;
  std::uint64_t round_ = 0;
  bool closing_ = false;
  std::thread helper_;
};

// The read loop of StreamLines.h, with large blocks shared between threads.
int ReadSharedLines(Source& in, Output& out, const FilterSettings& settings, LineSplitter& splitter,
                    ValueLines& handler) {
  const std::size_t block = settings.block;
  const std::unique_ptr<char[]> buffer(new char[block]);
  SharedBlock shared;
  for (;;) {
    const ReadResult got = in.Read(buffer.get(), block);
    if (got.error != 0) return got.error;
    if (got.size == 0) break;
    const std::string_view text(buffer.get(), got.size);
    if (got.size < settings.worthSharing) {
      splitter.Feed(text, handler);
    } else {
      shared.Convert(text, splitter, handler, out);
    }
    if (got.size < block) out.Flush();
    if (out.Failed()) return 0;
  }
  splitter.Finish(handler);
  return 0;
}

}  // namespace

int FilterValues(Source& in, Output& out, const FilterSettings& settings,
                 const RefusedLine& refused) {
  LineSplitter splitter;
  ValueLines lines(out, splitter, settings.strict, refused);
  // A refused line's message must come between the lines around it, and
  // name its number: under --strict, one thread reads in order.
  if (settings.strict) return ReadLines(in, out, settings.block, splitter, lines);
  return ReadSharedLines(in, out, settings, splitter, lines);
}

}  // namespace convert
