// What ends a line and what starts a stream, for every reader of lines and
// fields: a line ends at LF, at CR LF or at a lone CR (classic Mac files),
// and a UTF-8 byte-order mark at a stream's very start, as Windows editors
// and spreadsheets save one, is no part of its first line or field.
#pragma once

#include <string_view>

namespace convert {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xef\xbb\xbf";

constexpr bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Whether `c`, after `before`, ends a line: a CR does, and an LF does
// unless it is a CR LF's second half.
constexpr bool EndsLine(char c, char before) { return c == '\r' || (c == '\n' && before != '\r'); }

}  // namespace convert
