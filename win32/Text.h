// Windows speaks UTF-16; the time rules and the window's behaviour speak
// UTF-8.
#pragma once

#include <string>
#include <string_view>

struct HWND__;  // windows.h's HWND

namespace win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The text a window or control shows.
std::wstring WindowText(HWND__* window);

}  // namespace win32
