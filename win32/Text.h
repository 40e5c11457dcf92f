// Windows speaks UTF-16; the time rules and the window's behaviour speak
// UTF-8 (the conversions are the messages library's, which the companion
// program shares).
#pragma once

#include <string>
#include <string_view>

#include "WideText.h"

struct HWND__;  // windows.h's HWND

namespace win32 {

using messages::Narrow;
using messages::Widen;

// The text a window or control shows.
std::wstring WindowText(HWND__* window);

}  // namespace win32
