// The value field on Windows: what it takes from a person, by the rules of
// window/IncomingText, and its limit.
#pragma once

namespace win32 {

// The person types or pastes at most this many characters; the program
// itself writes up to 11 ("-2147483648").
inline constexpr int kTypedValueLimit = 10;

}  // namespace win32
