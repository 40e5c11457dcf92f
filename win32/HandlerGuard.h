// Where an exception from a handler stops: it is shown in a message box and
// the message loop goes on.
#pragma once

#include <windows.h>

#include <functional>

namespace win32 {

void RunHandler(HWND owner, const std::function<void()>& handler);

}  // namespace win32
