// The name and description a screen reader gets for a window or control,
// where its own text does not say it: Windows' standard accessible object
// for it, with those two answers replaced.
#pragma once

#include <windows.h>

namespace win32 {

struct AccessibleText {
  const wchar_t* name;         // empty or null: the standard answer
  const wchar_t* description;  // likewise
};

// The answer to WM_GETOBJECT for `window` (its wParam and lParam): for its
// window and client objects, the standard object with `text` in place; 0
// for anything else, which leaves it to Windows.
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, const AccessibleText& text);

}  // namespace win32
