// The blanks that may stand around a value or a date on the command line
// and in a stream: spaces and tabs, as the C locale's isblank has them. A
// control character is no blank: "5\0" and a date followed by a vertical tab
// are refused alike.
#pragma once

namespace valuetext {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace valuetext
