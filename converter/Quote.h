// Input shown in a message, made safe for a terminal and unambiguous: a
// hostile line must not be able to retitle the terminal or reorder what is
// shown, and what is shown can be pasted back into a POSIX shell as the
// very bytes that came in. Data written to standard output is never passed
// through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace convert {

// Characters of an input shown at most; a longer one is cut there, and
// "…" after the closing quote says so.
inline constexpr std::size_t kLongestShown = 64;

// Adds to `start` the part of `piece` that Quoted could still show of a
// text that arrives in pieces: at most kLongestShown characters of up to
// four bytes each, and one byte more to tell that the text goes on.
inline void KeepShownStart(std::string& start, std::string_view piece) {
  constexpr std::size_t kShownBytes = 4 * kLongestShown + 1;
  if (start.size() < kShownBytes) start.append(piece.substr(0, kShownBytes - start.size()));
}

// `text` quoted as a shell reads it, the way coreutils' shell-escape style
// does: in single quotes, a single quote as '\'', and every character that
// a terminal would not show as itself in $'…' with an escape: C's letter
// escapes where there is one ($'\n'), otherwise octal, byte by byte
// ($'\033', $'\302\233'). That covers the C0 and C1 controls and DEL, bytes
// that are not UTF-8, the bidirectional controls (U+202E reorders the rest
// of the line), the line and paragraph separators, and every character
// that draws as nothing (the zero-width space, the soft hyphen, the word
// joiner, the byte-order mark, all of Unicode's format characters), so
// that a zero-width space in "12?34" cannot pass for "1234". A backslash in
// single quotes is itself, so a Windows path reads as the path: 'C:\x'.
//
// Where the terminal shows no Unicode (messages::ShowsUnicode, false under
// LANG=C), every byte beyond ASCII is escaped too, as coreutils does in
// that locale, and a cut text ends in "..." instead of "…".
std::string Quoted(std::string_view text);
std::string Quoted(std::string_view text, bool unicodeShown);
// The same, put in `out` in place of what it held, so that a message made
// for every line of a log reuses its room.
void QuoteInto(std::string& out, std::string_view text, bool unicodeShown);

}  // namespace convert
