// The window's colours: the layout's field colours, and the system's
// colours of the moment everywhere else and under high contrast.
#pragma once

#include <windows.h>

namespace win32 {

// A layout colour (0xRRGGBB) as Windows writes colours.
COLORREF ColourRef(long rgb);

}  // namespace win32
