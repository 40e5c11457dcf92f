#include "ValueFilter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "Digits.h"
#include "StreamLines.h"
#include "ValueText.h"

namespace convert {
namespace {

static_assert(valuetext::kLongestValue + 1 + valuetext::kLineCapacity <= Output::kLineRoom);

// The value of a line already written as the filter writes values ("%d":
// "-" for a negative value, no zeros before the digits, nothing around
// them), or nothing. Most streams hold nothing else, and for them the
// line is the value's text: it is copied rather than written anew.
std::optional<std::int32_t> WrittenValue(std::string_view line) {
  const bool negative = !line.empty() && line.front() == '-';
  const std::string_view digits = line.substr(negative ? 1 : 0);
  constexpr std::size_t kMostDigits = 10;
  if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
  if (digits.front() == '0') {
    if (digits.size() == 1 && !negative) return 0;
    return std::nullopt;  // "-0" and "007" are not written so
  }
  std::int64_t magnitude = 0;
  std::size_t i = 0;
  if (digits.size() >= timerules::kWordDigits) {
    const std::uint64_t word = timerules::LoadWord(digits.data());
    if (!timerules::IsEightDigits(word)) return std::nullopt;
    magnitude = timerules::EightDigitsValue(word);
    i = timerules::kWordDigits;
  }
  for (; i < digits.size(); ++i) {
    const auto digit = static_cast<unsigned>(digits[i] - '0');
    if (digit > 9) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  constexpr std::int64_t kLargest = std::int64_t{1} << 31;  // the magnitude of INT32_MIN
  if (magnitude > kLargest - (negative ? 0 : 1)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// `text`, at most kLongestValue bytes, at `out`; returns its end. Two
// overlapping word copies cost less than a call to copy a few bytes.
char* CopyShortText(char* out, std::string_view text) {
  const std::size_t size = text.size();
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  if (size >= kWord) {
    std::memcpy(out, text.data(), kWord);
    std::memcpy(out + size - kWord, text.data() + size - kWord, kWord);
  } else {
    for (std::size_t i = 0; i < size; ++i) out[i] = text[i];
  }
  return out + size;
}

// TAB, the date-time field's text of `value` and a line feed, at `at`.
template <typename Text>
void EndValueLine(Text& out, char* at, std::int32_t value) {
  *at++ = '\t';
  at += valuetext::WriteDateTimeFieldLine(
      value, std::span<char, valuetext::kLineCapacity>(at, valuetext::kLineCapacity));
  out.Commit(at);
}

// VALUE<TAB>DATE and a line feed, into anything with Reserve and Commit.
template <typename Text>
void WriteValueLine(Text& out, std::int32_t value) {
  EndValueLine(out, valuetext::WriteValueTo(out.Reserve(), value), value);
}

// The same for a whole line as it reads.
template <typename Text>
void WriteLineValue(Text& out, std::string_view line) {
  if (const std::optional<std::int32_t> value = WrittenValue(line)) {
    EndValueLine(out, CopyShortText(out.Reserve(), line), *value);
  } else {
    WriteValueLine(out, valuetext::ReadValue(line));
  }
}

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
    const std::size_t capacity = std::max(2 * capacity_, std::size_t{1} << 15);
    std::unique_ptr<char[]> text(new char[capacity]);
    if (used_ > 0) std::memcpy(text.get(), text_.get(), used_);
    text_ = std::move(text);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> text_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// What the line splitter hands each line to, on the thread that reads. Its
// lines go to the output, or, while a block is shared, to that block's
// first part.
class ValueLines {
 public:
  ValueLines(Output& out, const LineSplitter& splitter, bool strict, const RefusedLine& refused)
      : out_(out), splitter_(splitter), strict_(strict), refused_(refused) {}

  // Where the lines go from now on: `part`, or the output when it is null.
  void WriteTo(PartText* part) { part_ = part; }

  void Line(std::string_view line) {
    if (strict_) {
      const ValueFault fault = CheckWholeValue(line);
      if (fault != ValueFault::kNone) return Refuse(line, fault);
    }
    if (part_ != nullptr) {
      WriteLineValue(*part_, line);
    } else {
      WriteLineValue(out_, line);
    }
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
    if (fault != ValueFault::kNone) {
      Refuse(start_, fault);
    } else if (part_ != nullptr) {
      WriteValueLine(*part_, reader_.Value());
    } else {
      WriteValueLine(out_, reader_.Value());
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
  PartText* part_ = nullptr;
  const LineSplitter& splitter_;
  bool strict_;
  const RefusedLine& refused_;
  valuetext::ValueReader reader_;
  bool reading_ = true;  // the reader still takes what follows
  WholeValueCheck check_;
  std::string start_;
};

// Whole lines only, each line's end included.
class WholeLines {
 public:
  explicit WholeLines(PartText& out) : out_(out) {}
  void Line(std::string_view line) { WriteLineValue(out_, line); }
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

// Large blocks on two threads. A block's whole lines are cut into parts that
// the reading thread and one helper take in turn: when one is held up (by
// another process on its core, say), the other does more, and neither waits
// long for the other at the end. The first part goes through the reading
// thread's own splitter, as it may end a line begun in the block before.
//
// A block's text is written behind: the helper writes it while the next
// block is read and converted, so that the time the system takes to write
// overlaps the conversion. Parts alternate between two sets of buffers for
// that. Nothing else is written meanwhile: Drain writes what is behind.
class SharedBlocks {
 public:
  static constexpr std::size_t kParts = 8;

  explicit SharedBlocks(Output& out) : out_(out) {}
  ~SharedBlocks() {
    if (!helper_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      closing_ = true;
    }
    wake_.notify_one();
    helper_.join();
  }
  SharedBlocks(const SharedBlocks&) = delete;
  SharedBlocks& operator=(const SharedBlocks&) = delete;

  // Converts `block`'s whole lines, to be written behind; leaves its last,
  // unended line with the splitter.
  void Convert(std::string_view block, LineSplitter& splitter, ValueLines& handler) {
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

    const std::size_t set = sets_++ % 2;
    StartHelper();
    {
      const std::lock_guard lock(mutex_);
      for (std::size_t k = 1; k < kParts; ++k) parts_[k] = {cuts[k], cuts[k + 1]};
      set_ = set;
      behind_ = writeBehind_;
      written_ = !behind_.has_value();
      done_ = 0;
      ++round_;
      next_.store(round_ << kRoundShift | 1);
    }
    writeBehind_.reset();
    wake_.notify_one();
    PartText& first = texts_[set][0];
    first.Clear();
    handler.WriteTo(&first);
    splitter.Feed(std::string_view(cuts[0], static_cast<std::size_t>(cuts[1] - cuts[0])), handler);
    handler.WriteTo(nullptr);
    TakeParts(round_, set);
    std::uint64_t lines = 0;
    {
      std::unique_lock lock(mutex_);
      finished_.wait(lock, [&] { return done_ == kParts - 1 && written_; });
    }
    for (std::size_t k = 1; k < kParts; ++k) lines += lineCounts_[k];
    writeBehind_ = set;

    const bool endsInCr = tail > start && tail[-1] == '\r';
    if (cuts[1] != tail) splitter.SkipWholeLines(lines, endsInCr);
    splitter.Feed(std::string_view(tail, static_cast<std::size_t>(stop - tail)), handler);
  }

  // Writes what is behind, before anything else is written.
  void Drain() {
    if (writeBehind_) Write(*writeBehind_);
    writeBehind_.reset();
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
      std::optional<std::size_t> behind;
      std::size_t set = 0;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return closing_ || round_ != seen; });
        if (closing_) return;
        seen = round_;
        behind = behind_;
        set = set_;
      }
      if (behind) {
        Write(*behind);
        {
          const std::lock_guard lock(mutex_);
          written_ = true;
        }
        finished_.notify_one();
      }
      TakeParts(seen, set);
    }
  }

  // A block's text, its parts in order, in one call.
  void Write(std::size_t set) {
    std::array<std::string_view, kParts> texts;
    for (std::size_t k = 0; k < kParts; ++k) texts[k] = texts_[set][k].Text();
    out_.WriteThrough(texts);
  }

  // The next part of `round` not yet taken, or nothing. A thread that comes
  // late to a round must not take a part of the next one: the round's
  // number goes with the part's in one atomic word.
  std::optional<std::size_t> NextPart(std::uint64_t round) {
    std::uint64_t next = next_.load();
    while (next >> kRoundShift == round && (next & kPartMask) < kParts) {
      if (next_.compare_exchange_weak(next, next + 1)) return next & kPartMask;
    }
    return std::nullopt;
  }

  // Converts parts of the block of `round` until none is left.
  void TakeParts(std::uint64_t round, std::size_t set) {
    while (const std::optional<std::size_t> part = NextPart(round)) {
      const std::size_t k = *part;
      PartText& text = texts_[set][k];
      text.Clear();
      WholeLines lines(text);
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

  Output& out_;
  std::array<Part, kParts> parts_{};
  std::array<std::array<PartText, kParts>, 2> texts_;
  std::array<std::uint64_t, kParts> lineCounts_{};
  std::size_t sets_ = 0;                    // blocks converted so far
  std::optional<std::size_t> writeBehind_;  // the set whose text is still to write
  static constexpr int kRoundShift = 32;
  static constexpr std::uint64_t kPartMask = (std::uint64_t{1} << kRoundShift) - 1;
  std::atomic<std::uint64_t> next_{0};  // the round, then its next part
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  // Under the mutex: the round's parts and what the helper writes first.
  std::size_t set_ = 0;
  std::optional<std::size_t> behind_;
  bool written_ = true;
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
  SharedBlocks shared(out);
  for (;;) {
    const ReadResult got = in.Read(buffer.get(), block);
    if (got.error != 0) {
      shared.Drain();
      return got.error;
    }
    if (got.size == 0) break;
    const std::string_view text(buffer.get(), got.size);
    if (got.size < settings.worthSharing) {
      shared.Drain();
      splitter.Feed(text, handler);
    } else {
      shared.Convert(text, splitter, handler);
    }
    // The input has stalled, or is about to: pass on what it gave so far.
    if (got.size < block) {
      shared.Drain();
      out.Flush();
    }
    if (out.Failed()) return 0;
  }
  shared.Drain();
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
