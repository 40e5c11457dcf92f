// The line rule of horvande-convert's streams, for input that arrives in
// blocks of any size: a line ends at a line feed, at CR LF, or at a lone CR
// (classic Mac files). A line that runs over a block's edge is handed on in
// pieces, so a line of any length takes no memory; a last line without an
// end still counts; no line follows a final line end. A UTF-8 byte-order
// mark at the very start, as Windows editors write one, is no part of the
// first line.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ByteScan.h"
#include "LineRule.h"

namespace convert {

class LineSplitter {
 public:
  // Hands every line of `block` to `handler`:
  //   handler.Line(text)   a whole line within the block, without its end;
  //   handler.Piece(text)  part of a line that runs over a block's edge;
  //   handler.End()        the end of the line whose pieces were handed on.
  // During each call, LineNumber() is that line's number, from 1.
  template <typename Handler>
  void Feed(std::string_view block, Handler& handler) {
    if (!start_.Told()) block = AfterByteOrderMark(block, handler);
    const char* at = block.data();
    const char* const stop = at + block.size();
    at = carry_.PastCarriedLf(at, stop);
    if (open_) {
      const char* end = FindLineEnd(at, stop);
      handler.Piece(std::string_view(at, static_cast<std::size_t>(end - at)));
      if (end == stop) return;
      handler.End();
      open_ = false;
      at = PastLineEnd(end, stop);
    }
    for (;;) {
      const char* end = FindLineEnd(at, stop);
      if (end == stop) break;
      ++line_;
      handler.Line(std::string_view(at, static_cast<std::size_t>(end - at)));
      at = PastLineEnd(end, stop);
    }
    if (at < stop) {
      ++line_;
      open_ = true;
      handler.Piece(std::string_view(at, static_cast<std::size_t>(stop - at)));
    }
  }

  // At the end of the input: ends a last line that had no line end.
  template <typename Handler>
  void Finish(Handler& handler) {
    if (!start_.Told()) HandOnMarkStart(handler);
    if (!open_) return;
    open_ = false;
    handler.End();
  }

  std::uint64_t LineNumber() const { return line_; }

  static constexpr std::array<char, 2> kLineEnds{'\n', '\r'};

  // The first line end in [at, stop), or stop: sixteen bytes a step,
  // for every reader of lines.
  static const char* FindLineEnd(const char* at, const char* stop) {
    for (; stop - at >= ByteBlock::kSize; at += ByteBlock::kSize) {
      if (const std::uint32_t ends = ByteBlock(at).AnyOf(kLineEnds); ends != 0) {
        return at + std::countr_zero(ends);
      }
    }
    while (at < stop && !IsLineEnd(*at)) ++at;
    return at;
  }

 private:
  // `block` past what is still the start of a byte-order mark; the mark may
  // arrive a byte at a time. Where the input turns out to start otherwise,
  // the bytes held back begin the first line.
  template <typename Handler>
  std::string_view AfterByteOrderMark(std::string_view block, Handler& handler) {
    block = start_.Pass(block);
    if (start_.Told()) HandOnMarkStart(handler);
    return block;
  }

  // The first line's bytes that began as a mark, if any.
  template <typename Handler>
  void HandOnMarkStart(Handler& handler) {
    if (start_.MarkStart().empty()) return;
    ++line_;
    open_ = true;
    handler.Piece(start_.MarkStart());
  }

  // Just past the line end at `end`; a CR's LF may be the next block's
  // first byte.
  const char* PastLineEnd(const char* end, const char* stop) {
    if (*end == '\r') {
      if (end + 1 == stop) {
        carry_.EndedIn('\r');
      } else if (end[1] == '\n') {
        return end + 2;
      }
    }
    return end + 1;
  }

  std::uint64_t line_ = 0;
  bool open_ = false;   // a line has begun in an earlier block and not ended
  LineEndCarry carry_;  // a CR that ended the last block
  StreamStart start_;   // a byte-order mark, until it is told
};

}  // namespace convert
