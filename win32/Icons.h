// The program's icon, from its resources, at the size a window asks for.
#pragma once

#include <windows.h>

namespace win32 {

inline constexpr int kIconResource = 1;

// The program's icon at `side` pixels: scaled down from the nearest larger
// image, as Windows' own icons are, where comctl32 offers that (MinGW's
// import library lacks it, so it is looked up by name); else Windows' own
// choice of image at that size.
HICON LoadIconAt(HINSTANCE instance, int side);

}  // namespace win32
