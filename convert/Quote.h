// Input shown in a message, made safe for a terminal: a hostile line must
// not be able to retitle the terminal or worse. Data written to standard
// output is never passed through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace convert {

// Characters of an input shown at most; a longer one ends in "…".
inline constexpr std::size_t kLongestShown = 64;

// `text` in single quotes with every control character and every byte that
// is not valid UTF-8 escaped: C's letter escapes where there is one ("\a",
// "\t"), other C0 controls in octal ("\033"), DEL, C1 controls and invalid
// bytes in hex ("\x7f", "\xff"). A backslash stays as it is, so that a
// Windows path reads as the path.
std::string Quoted(std::string_view text);

}  // namespace convert
