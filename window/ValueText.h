// Reading and writing the value as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace window {

// Reads a decimal value the way the C library's strtol does with base 10, and
// never fails: leading white space (space, \t \n \v \f \r) is skipped, an
// optional sign taken, then ASCII digits up to the first other character.
// No digits read as 0 ("", "abc", "-", "0x10"); numbers outside the 32-bit
// range read as the nearest bound ("9999999999" is 2147483647).
std::int32_t ReadValue(std::string_view text);

// The value in "%d" form: "-" and digits, no leading zeros, at most 11 chars.
std::string WriteValue(std::int32_t value);

// `text` without the characters of code 32 or less at either end.
std::string TrimControlsAndSpaces(std::string_view text);

}  // namespace window
