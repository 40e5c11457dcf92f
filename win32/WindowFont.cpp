#include "WindowFont.h"

#include <array>
#include <cwchar>

namespace win32 {
namespace {

constexpr int kPixelHeight = 13;

struct Face {
  const wchar_t* name;
  BYTE charset;
};

// The designed face under its Japanese and English names; the free IPA
// Mincho (what Wine finds on Debian); then Consolas, on every Windows since
// Vista, whose digits are 7 pixels wide at this size, so the ruler still
// stands over the value. Windows' font linking draws its Japanese captions.
constexpr std::array<Face, 5> kFaces = {{
    {L"ＭＳ 明朝", SHIFTJIS_CHARSET},
    {L"MS Mincho", SHIFTJIS_CHARSET},
    {L"IPAMincho", SHIFTJIS_CHARSET},
    {L"IPA明朝", SHIFTJIS_CHARSET},
    {L"Consolas", DEFAULT_CHARSET},
}};

int CALLBACK NoteFound(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metrics*/, DWORD /*type*/,
                       LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool IsInstalled(const wchar_t* name) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::wcsncpy(wanted.lfFaceName, name, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, &NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

const Face& ChosenFace() {
  for (const Face& face : kFaces) {
    if (IsInstalled(face.name)) return face;
  }
  return kFaces.back();
}

}  // namespace

std::wstring WindowFontFace() { return ChosenFace().name; }

HFONT CreateWindowFont(UINT dpi) {
  const Face& face = ChosenFace();
  LOGFONTW font{};
  // Negative: the characters' height, not the cell's.
  font.lfHeight = -MulDiv(kPixelHeight, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = face.charset;
  // Crisp, as the designed face's own bitmaps at this size are.
  font.lfQuality = NONANTIALIASED_QUALITY;
  std::wcsncpy(font.lfFaceName, face.name, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

}  // namespace win32
