// The window's font: the designed Mincho face at 13 pixels, or the first
// installed face of a fallback chain.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32 {

struct FontFace {
  const wchar_t* name;
  BYTE charset;
};

// The first face of the chain that `installed` (family names, as Windows
// lists them) holds; the chain's last where it holds none.
FontFace FaceAmong(const std::vector<std::wstring>& installed);

// The faces of the chain that this machine has.
std::vector<std::wstring> InstalledFaces();

// The face the window uses on this machine.
std::wstring WindowFontFace();

// That face at 13 pixels of the 96-dpi design, scaled to `dpi`.
HFONT CreateWindowFont(UINT dpi);

}  // namespace win32
