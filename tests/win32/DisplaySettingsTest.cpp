// The window following the user's display settings, in this process.
// High contrast: the window is told through its settings seam that high
// contrast is on (Wine always reports it off) and the system colours are
// set to a black scheme, as Windows' own High Contrast Black sets them;
// what the screen shows is then read back pixel by pixel. And the icons
// for the window's dpi, as it moves to a screen of another.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "Contrast.h"
#include "DisplaySettings.h"
#include "FakePlatform.h"
#include "Layout.h"
#include "Screen.h"
#include "Text.h"
#include "Unit1.h"
#include "Zone.h"

namespace {

class Settings final : public win32::DisplaySettings {
 public:
  bool highContrast = false;
  bool HighContrast() const override { return highContrast; }
};

// A black high-contrast scheme: white text on black, cyan selection.
constexpr std::array<std::pair<int, COLORREF>, 12> kBlackScheme = {{
    {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_HIGHLIGHT, RGB(26, 235, 255)},
    {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
    {COLOR_3DHILIGHT, RGB(255, 255, 255)},
    {COLOR_3DLIGHT, RGB(255, 255, 255)},
    {COLOR_3DSHADOW, RGB(255, 255, 255)},
    {COLOR_3DDKSHADOW, RGB(255, 255, 255)},
    {COLOR_GRAYTEXT, RGB(63, 242, 63)},
    {COLOR_WINDOWFRAME, RGB(255, 255, 255)},
}};

// Sets the system colours of `scheme`; gives back what they were.
std::map<int, COLORREF> SetColours(const std::map<int, COLORREF>& scheme) {
  std::map<int, COLORREF> before;
  std::vector<INT> indexes;
  std::vector<COLORREF> colours;
  for (const auto& [index, colour] : scheme) {
    before[index] = GetSysColor(index);
    indexes.push_back(index);
    colours.push_back(colour);
  }
  SetSysColors(static_cast<int>(indexes.size()), indexes.data(), colours.data());
  return before;
}

// Handles what is waiting, then gives the screen a moment to show it.
void Settle() {
  for (int round = 0; round < 20; ++round) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// WCAG's contrast ratio of two colours.
double Contrast(COLORREF a, COLORREF b) {
  return contrast::Ratio({GetRValue(a), GetGValue(a), GetBValue(a)},
                         {GetRValue(b), GetGValue(b), GetBValue(b)});
}

// Within `area` of `picture`: the colour most pixels have (what the text
// stands on), and the lowest contrast any other pixel has against it.
struct Ink {
  COLORREF ground = 0;
  int inked = 0;  // pixels not of the ground's colour
  double lowest = 0;
};
Ink InkIn(const Picture& picture, const RECT& area) {
  std::map<COLORREF, int> counts;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      ++counts[picture.pixels[static_cast<std::size_t>(y) * picture.width + x]];
    }
  }
  Ink ink;
  ink.ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                 return a.second < b.second;
               })->first;
  ink.lowest = 21;
  for (const auto& [colour, count] : counts) {
    if (colour == ink.ground) continue;
    ink.inked += count;
    ink.lowest = std::min(ink.lowest, Contrast(colour, ink.ground));
  }
  return ink;
}

class OwnWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_.tz = "JST-9";
    timerules::UsePlatform(platform_);
    timerules::LoadZoneSettings();
  }
  void TearDown() override { timerules::UsePlatform(timerules::HostPlatform()); }

  HWND Control(HWND window, std::string_view name) const {
    return GetDlgItem(window, win32::ControlId(win32::kControls[win32::IndexOf(name)]));
  }
  // Where a control shows within the window's client area, less `inset`
  // pixels of its frame on every side.
  RECT Inside(HWND window, HWND control, int inset) const {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    InflateRect(&rect, -inset, -inset);
    return rect;
  }
  COLORREF At(const Picture& picture, int x, int y) const {
    return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
  }

  timerules::FakePlatform platform_;
};

TEST_F(OwnWindow, HighContrastShowsEveryTextAndTheFieldsTakeTheirColoursBackAfter) {
  Settings settings;
  win32::TForm1 form(GetModuleHandleW(nullptr), settings);
  HWND window = form.Handle();
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetDlgItemTextW(window, 201, L"1000000000");
  SetDlgItemTextW(window, 202, L"Sun Sep 09 10:46:40 2001");
  SetDlgItemTextW(window, 203, L"999999999");
  SetFocus(Control(window, "Button12"));  // no caret in the fields
  Settle();

  // On: the black scheme, then the switch, as Windows sends them.
  std::map<int, COLORREF> scheme(kBlackScheme.begin(), kBlackScheme.end());
  const std::map<int, COLORREF> before = SetColours(scheme);
  settings.highContrast = true;
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  Settle();
  const Picture on = Screenshot(window);
  SetColours(before);  // the machine's colours back before anything can fail

  // The text of every shown control, the fields' and the labels', reads
  // at 4.5 : 1 or better against what it stands on.
  for (const win32::ControlLayout& design : win32::kControls) {
    if (!design.shown) continue;
    SCOPED_TRACE(win32::Narrow(design.name));
    // Past the sunken edge of a field or the frame of a button.
    const int inset = design.kind == win32::ControlKind::kLabel ? 0 : 3;
    const Ink ink = InkIn(on, Inside(window, GetDlgItem(window, win32::ControlId(design)), inset));
    EXPECT_GT(ink.inked, 0) << "no text shows";
    EXPECT_GE(ink.lowest, 4.5);
    if (design.kind == win32::ControlKind::kEdit) {
      EXPECT_EQ(ink.ground, scheme[COLOR_WINDOW]) << "a field on the scheme's window colour";
    }
  }
  EXPECT_EQ(At(on, 10, 150), scheme[COLOR_BTNFACE]) << "the bare window";

  // Off again, with the machine's colours: yellow and lime with black text.
  settings.highContrast = false;
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  Settle();
  const Picture off = Screenshot(window);
  const std::pair<std::string_view, COLORREF> kFields[] = {
      {"Edit1", RGB(255, 255, 0)}, {"Edit2", RGB(0, 255, 0)}, {"Edit3", RGB(0, 255, 0)}};
  for (const auto& [name, colour] : kFields) {
    SCOPED_TRACE(name);
    const Ink ink = InkIn(off, Inside(window, Control(window, name), 3));
    EXPECT_EQ(ink.ground, colour);
    EXPECT_GT(ink.inked, 0);
  }
  EXPECT_EQ(At(off, 10, 150), GetSysColor(COLOR_BTNFACE)) << "the bare window";
}

// The side of an icon's image, in pixels; 0 for no icon.
int IconSide(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return 0;
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return bitmap.bmWidth;
}

TEST_F(OwnWindow, IconsFollowTheWindowsDpiAndTheOldOnesAreGivenBack) {
  Settings settings;
  win32::TForm1 form(GetModuleHandleW(nullptr), settings);
  HWND window = form.Handle();
  const auto icon = [window](WPARAM which) {
    return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
  };
  const UINT dpi = GetDpiForWindow(window);
  EXPECT_EQ(IconSide(icon(ICON_BIG)), GetSystemMetricsForDpi(SM_CXICON, dpi));
  EXPECT_EQ(IconSide(icon(ICON_SMALL)), GetSystemMetricsForDpi(SM_CXSMICON, dpi));

  // To 150 %, then 200 %, as Windows tells a window moved between screens.
  for (const int next : {144, 192}) {
    SCOPED_TRACE(next);
    const HICON oldBig = icon(ICON_BIG);
    const HICON oldSmall = icon(ICON_SMALL);
    RECT suggested = {0, 0, MulDiv(343, next, 96), MulDiv(190, next, 96)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(next, next),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(IconSide(icon(ICON_BIG)), GetSystemMetricsForDpi(SM_CXICON, next));
    EXPECT_EQ(IconSide(icon(ICON_SMALL)), GetSystemMetricsForDpi(SM_CXSMICON, next));
    // A destroyed icon has no images left to ask for.
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(oldBig, &info)) << "the old big icon was kept";
    EXPECT_FALSE(GetIconInfo(oldSmall, &info)) << "the old small icon was kept";
  }
}

}  // namespace
