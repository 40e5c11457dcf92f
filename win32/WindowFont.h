// The window's font: the designed Mincho face at 13 pixels, or the first
// installed face of a fallback chain.
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

// The face the window uses on this machine.
std::wstring WindowFontFace();

// That face at 13 pixels of the 96-dpi design, scaled to `dpi`.
HFONT CreateWindowFont(UINT dpi);

}  // namespace win32
