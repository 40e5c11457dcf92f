#include "WindowFont.h"

#include <array>
#include <cwchar>

namespace win32 {
namespace {

constexpr int kPixelHeight = 13;

// The designed face, under its Japanese and its English name: on every
// Japanese Windows, and elsewhere with the Japanese Supplemental Fonts
// (an optional feature). The free IPA Mincho: what Wine finds on Debian,
// or a user may install. MS Gothic: the Japanese face that every edition
// of Windows 10 and 11 has, fixed-pitch like the designed one, so that the
// ruler's digits still stand over the value's and the captions stay in one
// face. Consolas last, should even that be missing: its digits are 7 pixels
// wide at this size too, and font linking draws the captions.
constexpr std::array<FontFace, 7> kChain = {{
    {L"ＭＳ 明朝", SHIFTJIS_CHARSET},
    {L"MS Mincho", SHIFTJIS_CHARSET},
    {L"IPAMincho", SHIFTJIS_CHARSET},
    {L"IPA明朝", SHIFTJIS_CHARSET},
    {L"ＭＳ ゴシック", SHIFTJIS_CHARSET},
    {L"MS Gothic", SHIFTJIS_CHARSET},
    {L"Consolas", DEFAULT_CHARSET},
}};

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

const FontFace& FaceAmong(const std::vector<std::wstring>& installed) {
  for (const FontFace& face : kChain) {
    for (const std::wstring& name : installed) {
      if (SameFace(name, face.name)) return face;
    }
  }
  return kChain.back();
}

// Asked face by face, which is quicker than listing every family.
std::vector<std::wstring> InstalledFaces() {
  std::vector<std::wstring> installed;
  HDC screen = GetDC(nullptr);
  for (const FontFace& face : kChain) {
    if (IsInstalled(screen, face.name)) installed.emplace_back(face.name);
  }
  ReleaseDC(nullptr, screen);
  return installed;
}

std::wstring WindowFontFace() { return FaceAmong(InstalledFaces()).name; }

HFONT CreateWindowFont(UINT dpi) {
  const FontFace& face = FaceAmong(InstalledFaces());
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
