#include "WindowFont.h"

#include <cwchar>
#include <iterator>

#include "Layout.h"

namespace win32 {
namespace {

// The window's face is the first of the layout's chain that is installed.
// Those before the last are Japanese faces, asked for in the Japanese
// character set. The last is the chain's end, should all of them be
// missing: a face whose digits are 7 pixels wide at this size too, asked
// for in any character set, so that font linking draws the captions.
FontFace FaceOfChain(std::size_t index) {
  const bool last = index + 1 == std::size(kFontFaces);
  return {kFontFaces[index], static_cast<BYTE>(last ? DEFAULT_CHARSET : SHIFTJIS_CHARSET)};
}

// Windows matches face names without regard to case.
bool SameFace(const std::wstring& a, const wchar_t* b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b, -1, TRUE) == CSTR_EQUAL;
}

int CALLBACK NoteFound(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                       LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool IsInstalled(HDC screen, const wchar_t* name) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::wcsncpy(wanted.lfFaceName, name, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

FontFace FaceAmong(const std::vector<std::wstring>& installed) {
  for (std::size_t i = 0; i < std::size(kFontFaces); ++i) {
    for (const std::wstring& name : installed) {
      if (SameFace(name, kFontFaces[i])) return FaceOfChain(i);
    }
  }
  return FaceOfChain(std::size(kFontFaces) - 1);
}

// Asked face by face, which is quicker than listing every family.
std::vector<std::wstring> InstalledFaces() {
  std::vector<std::wstring> installed;
  HDC screen = GetDC(nullptr);
  for (const wchar_t* face : kFontFaces) {
    if (IsInstalled(screen, face)) installed.emplace_back(face);
  }
  ReleaseDC(nullptr, screen);
  return installed;
}

std::wstring WindowFontFace() { return FaceAmong(InstalledFaces()).name; }

HFONT CreateWindowFont(UINT dpi) {
  const FontFace face = FaceAmong(InstalledFaces());
  LOGFONTW font{};
  // Negative: the characters' height, not the cell's.
  font.lfHeight = -MulDiv(kFontPixelHeight, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = face.charset;
  // Crisp, as the designed face's own bitmaps at this size are.
  font.lfQuality = NONANTIALIASED_QUALITY;
  std::wcsncpy(font.lfFaceName, face.name, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

}  // namespace win32
