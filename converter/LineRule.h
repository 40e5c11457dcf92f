// What ends a line and what starts a stream, for every reader of lines and
// fields: a line ends at LF, at CR LF or at a lone CR (classic Mac files),
// and a UTF-8 byte-order mark at a stream's very start, as Windows editors
// and spreadsheets save one, is no part of its first line or field.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace convert {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xef\xbb\xbf";

constexpr bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Whether `c`, after `before`, ends a line: a CR does, and an LF does
// unless it is a CR LF's second half.
constexpr bool EndsLine(char c, char before) { return c == '\r' || (c == '\n' && before != '\r'); }

// What a reader must carry from one piece of a stream to the next to keep
// the rule: whether the text so far ends in a CR, whose LF then ends no
// second line, though it comes in the next piece.
class LineEndCarry {
 public:
  // Whether `c`, the text's next byte, ends a line; for a reader that steps
  // a byte at a time.
  bool Ends(char c) {
    const bool ends = EndsLine(c, afterCr_ ? '\r' : '\0');
    afterCr_ = c == '\r';
    return ends;
  }
  // Past the LF at `at`, if it is the second half of a CR that ended the
  // last piece; for a reader that steps a piece at a time.
  const char* PastCarriedLf(const char* at, const char* stop) {
    if (!afterCr_ || at == stop) return at;
    afterCr_ = false;
    return *at == '\n' ? at + 1 : at;
  }
  // The piece ended in `last`.
  void EndedIn(char last) { afterCr_ = last == '\r'; }
  bool AfterCr() const { return afterCr_; }

 private:
  bool afterCr_ = false;
};

// A stream's start, told as its bytes come, however they are cut: a whole
// byte-order mark, or bytes that are text from the first.
class StreamStart {
 public:
  // Passes over what of `bytes` continues a mark at the stream's start, and
  // returns the rest; `bytes` itself once the start is told.
  std::string_view Pass(std::string_view bytes) {
    if (told_) return bytes;
    const std::size_t more = std::min(bytes.size(), kUtf8ByteOrderMark.size() - seen_);
    std::size_t i = 0;
    while (i < more && bytes[i] == kUtf8ByteOrderMark[seen_ + i]) ++i;
    seen_ += i;
    // The first byte that does not continue a mark tells as well as a
    // whole one does.
    told_ = seen_ == kUtf8ByteOrderMark.size() || i < more;
    return bytes.substr(i);
  }
  // Whether the start is told: a whole mark passed, or a byte that is not
  // the mark's.
  bool Told() const { return told_; }
  bool WasMark() const { return seen_ == kUtf8ByteOrderMark.size(); }
  // What was passed over that only began as a mark, where the stream went
  // on otherwise or ends there: the first line's text, not a mark's.
  std::string_view MarkStart() const {
    return WasMark() ? std::string_view() : kUtf8ByteOrderMark.substr(0, seen_);
  }

  // The length of the mark `start` (a stream's first bytes held whole)
  // begins with, 0 for none; nothing where more bytes could still complete
  // one, unless `ended`.
  static std::optional<std::size_t> MarkLength(std::string_view start, bool ended) {
    if (!ended && MayBeginMark(start)) return std::nullopt;
    return BeginsWithMark(start) ? kUtf8ByteOrderMark.size() : 0;
  }

 private:
  // Whether `start`, a stream's first bytes held whole, begins with a mark.
  static bool BeginsWithMark(std::string_view start) {
    return start.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
  }
  // Whether `start` may yet begin with a mark that more bytes complete.
  static bool MayBeginMark(std::string_view start) {
    return start.size() < kUtf8ByteOrderMark.size() &&
           kUtf8ByteOrderMark.substr(0, start.size()) == start;
  }

  std::size_t seen_ = 0;  // bytes of a mark so far
  bool told_ = false;
};

}  // namespace convert
