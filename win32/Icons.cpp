#include "Icons.h"

#include <tuple>

#include "Unit1.h"

namespace win32 {

HICON LoadIconAt(HINSTANCE instance, int side) {
  using ScaleDown = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);
  static const auto scaleDown = reinterpret_cast<ScaleDown>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "LoadIconWithScaleDown")));
  HICON icon = nullptr;
  if (scaleDown != nullptr &&
      SUCCEEDED(scaleDown(instance, MAKEINTRESOURCEW(kIconResource), side, side, &icon))) {
    return icon;
  }
  return static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON, side, side, 0));
}

// The program's icon on the window, for the task bar, Alt+Tab and the
// caption, at the sizes of the window's dpi; the ones they replace are
// given back.
void TForm1::LoadIcons() {
  for (const auto& [which, metric, held] : {std::tuple{ICON_BIG, SM_CXICON, &bigIcon_},
                                            std::tuple{ICON_SMALL, SM_CXSMICON, &smallIcon_}}) {
    HICON icon = LoadIconAt(instance_, GetSystemMetricsForDpi(metric, dpi_));
    if (icon == nullptr) continue;  // the class's icon stays
    SendMessageW(window_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    if (*held != nullptr) DestroyIcon(*held);
    *held = icon;
  }
}

}  // namespace win32
