// The labels are drawn by the window itself, so that a caption always fits
// its designed width, whatever face the font chain found.
#include <algorithm>
#include <string>
#include <vector>

#include "Text.h"
#include "Unit1.h"

namespace win32 {

// A label's caption, on the button face from its top left corner. A face
// whose characters come out wider than the design's (IPA Mincho's hinted
// ideographs take 14 pixels at this size, not 13) has its characters set
// closer, so that the whole caption shows in the designed width rather
// than losing its end.
void TForm1::DrawLabel(const DRAWITEMSTRUCT& item) const {
  const std::wstring caption = WindowText(item.hwndItem);
  const RECT& area = item.rcItem;
  FillRect(item.hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(item.hDC, font_);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(item.hDC, TRANSPARENT);
  std::vector<INT> advances(caption.size());
  int natural = 0;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    SIZE size{};
    GetTextExtentPoint32W(item.hDC, &caption[i], 1, &size);
    advances[i] = size.cx;
    natural += size.cx;
  }
  // Never below 0: then natural > room means natural > 0, to divide by.
  const int room = std::max(0, static_cast<int>(area.right - area.left));
  if (natural > room) {
    // Each character keeps its share of the room; what rounding leaves
    // over goes to the first ones.
    int given = 0;
    for (INT& advance : advances) {
      advance = advance * room / natural;
      given += advance;
    }
    for (std::size_t i = 0; given < room && i < advances.size(); ++i, ++given) ++advances[i];
  }
  ExtTextOutW(item.hDC, area.left, area.top, ETO_CLIPPED, &area, caption.c_str(),
              static_cast<UINT>(caption.size()), advances.data());
  SelectObject(item.hDC, old);
}

}  // namespace win32
