/*
 * Copies a window's text into a string sized beforehand.
 */
#include "Text.h"

#include <windows.h>

namespace win32 {

std::wstring WindowText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  // The count copied leaves out the terminator; 0 gives an empty string.
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

}  // namespace win32
