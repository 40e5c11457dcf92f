#include "Colours.h"

#include "Unit1.h"

namespace win32 {

COLORREF ColourRef(long rgb) {
  constexpr int kByte = 8;
  constexpr long kMask = 0xff;
  return RGB((rgb >> (2 * kByte)) & kMask, (rgb >> kByte) & kMask, rgb & kMask);
}

// Yellow and lime fields with black text; everything else in the button
// face and its text colour. Under high contrast the fields too take the
// user's colours: the window's and its text's (a selection in them is the
// highlight's, as the field draws it). Read-only fields ask through
// WM_CTLCOLORSTATIC.
HBRUSH TForm1::OnControlColour(HDC dc, HWND control) {
  const ControlLayout* design = LayoutOf(control);
  const bool field = design != nullptr && design->kind == ControlKind::kEdit;
  if (field && highContrast_) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
  }
  if (field && design->colour >= 0) {
    SetTextColor(dc, ColourRef(design->textColour));
    SetBkColor(dc, ColourRef(design->colour));
    return fieldBrushes_.at(design->colour);
  }
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

// High contrast switched, or the system's colours changed: the window and
// every control paint anew at once, in the colours of the moment.
void TForm1::OnDisplaySettingsChanged() {
  highContrast_ = settings_.HighContrast();
  for (HWND control : controls_) SendMessageW(control, WM_SYSCOLORCHANGE, 0, 0);
  if (hints_ != nullptr) SendMessageW(hints_, WM_SYSCOLORCHANGE, 0, 0);
  RedrawWindow(window_, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace win32
