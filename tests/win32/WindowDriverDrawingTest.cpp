// The window as drawn, from screenshots: the ruler over the value's
// characters, every caption whole, the fields' colours, and the hint under
// the real pointer.
#include "WindowDriver.h"

namespace {

using namespace windowdriver;

// `text` in the window's font, black on white, with all the room it wants.
Picture Rendered(const std::wstring& text) {
  constexpr int kRoom = 400;
  constexpr int kHeight = 20;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kRoom, kHeight);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HFONT font = win32::CreateWindowFont(Dpi());
  HGDIOBJ oldFont = SelectObject(memory, font);
  const RECT all = {0, 0, kRoom, kHeight};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  TextOutW(memory, 0, 0, text.c_str(), static_cast<int>(text.size()));
  Picture picture = Copy(memory, 0, 0, kRoom, kHeight);
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteObject(font);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

// On a screenshot of the drawn window, the ruler's digits stand over the
// value's characters: each half of "1234567890" within one pixel.
TEST(Window, RulerStandsOverTheValuesCharacters) {
  Program program("JST-9");
  program.SetText("Edit1", "1234567890");
  program.Flush();  // the focus away: no caret in the picture
  std::this_thread::sleep_for(300ms);
  const Picture picture = Screenshot(program.Window());

  // The digits' pitch in the window's font at this dpi: 7 pixels at 96.
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = win32::CreateWindowFont(Dpi());
  HGDIOBJ old = SelectObject(dc, font);
  SIZE digit{};
  GetTextExtentPoint32W(dc, L"0", 1, &digit);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);

  const RECT ruler = {Scale(56), Scale(8), Scale(126), Scale(21)};
  const RECT field = {Scale(56), Scale(24), Scale(132), Scale(39)};  // inside Edit1's edge
  const int first = Scale(56);
  const int middle = first + 5 * digit.cx - 1;  // between the 5 and the 6
  for (const auto& [left, right, what] :
       {std::tuple{first, middle, "digits 1-5"}, std::tuple{middle, Scale(130), "digits 6-0"}}) {
    const int shift = inkprofile::BestShift(
        picture.InkColumns(RECT{left, ruler.top, right, ruler.bottom}),
        picture.InkColumns(RECT{left, field.top, right, field.bottom}), Scale(4));
    ASSERT_NE(shift, INT_MAX) << what << ": no ink";
    EXPECT_LE(std::abs(shift), 1) << what << ": " << shift << " px apart";
  }
}

// Every caption shows whole. A label loses no ink to its edges: as drawn,
// it has as many dark pixels as the caption set with all the room it
// wants. Buttons and the switch have room for their caption's width.
TEST(Window, CaptionsShowWhole) {
  Program program("JST-9");
  program.Flush();
  std::this_thread::sleep_for(300ms);
  const Picture window = Screenshot(program.Window());
  HFONT font = win32::CreateWindowFont(Dpi());
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  for (const auto& row : window::cases::kDesignedLayout) {
    if (row.caption.empty() || row.name == "Button1") continue;
    SCOPED_TRACE(row.name);
    const std::wstring caption = Widen(row.caption);
    if (row.name.starts_with("Label")) {
      const RECT area = {Scale(row.x), Scale(row.y), Scale(row.x + row.width),
                         Scale(row.y + row.height)};
      const Picture alone = Rendered(caption);
      const int expected = alone.Ink({0, 0, alone.width, alone.height});
      EXPECT_GT(expected, 0);
      EXPECT_EQ(window.Ink(area), expected);
      continue;
    }
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    // Button faces keep a border; the switch has its 13-pixel box and a gap.
    const int room = Scale(row.name.starts_with("CheckBox") ? row.width - 13 - 3 : row.width - 4);
    EXPECT_LE(size.cx, room);
    EXPECT_LE(size.cy, Scale(row.height));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  EXPECT_EQ(Narrow(win32::WindowFontFace()).find("IPA"), 0u)
      << "Wine on Debian should find IPA Mincho";
}

// The fields' colours as drawn: yellow, lime and lime, on the button face.
TEST(Window, FieldsWearTheirColours) {
  Program program("JST-9");
  program.Flush();
  std::this_thread::sleep_for(300ms);
  const Picture picture = Screenshot(program.Window());
  const auto at = [&picture](int x, int y) {
    return picture.pixels[static_cast<std::size_t>(Scale(y)) * picture.width + Scale(x)];
  };
  // Inside each field, right of any text; and the bare window below them.
  EXPECT_EQ(at(125, 31), RGB(255, 255, 0)) << "Edit1";
  EXPECT_EQ(at(300, 65), RGB(0, 255, 0)) << "Edit2";
  EXPECT_EQ(at(305, 31), RGB(0, 255, 0)) << "Edit3";
  EXPECT_EQ(at(10, 150), GetSysColor(COLOR_BTNFACE)) << "window";
}

// The hint shows over the bare window and the buttons, and not over the
// value field, with the real pointer resting on each.
TEST(Window, HintShowsEverywhereButOnTheValueField) {
  Program program("JST-9");
  const auto visibleHint = [] {
    std::string shown;
    HWND tip = nullptr;
    while ((tip = FindWindowExW(nullptr, tip, L"tooltips_class32", nullptr)) != nullptr) {
      wchar_t text[256] = {};
      SendMessageW(tip, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
      if (IsWindowVisible(tip) && text[0] != L'\0') shown = Narrow(text);
    }
    return shown;
  };
  const auto moveTo = [](POINT point) {
    SetCursorPos(point.x, point.y);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof(INPUT));
  };
  const auto hintAfterResting = [&](int x, int y) {
    // First away from the window, until no hint shows.
    moveTo({GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
    EXPECT_TRUE(Eventually([&] { return visibleHint().empty(); }));
    POINT point = {Scale(x), Scale(y)};
    ClientToScreen(program.Window(), &point);
    moveTo(point);
    std::string shown;
    // A hint shows within half a second; wait well past that for none.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (shown.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(50ms);
      shown = visibleHint();
    }
    return shown;
  };
  const std::string hint = Narrow(win32::kHint);
  EXPECT_EQ(hintAfterResting(250, 130), hint) << "Button12";
  EXPECT_EQ(hintAfterResting(10, 80), hint) << "the bare window";
  EXPECT_EQ(hintAfterResting(100, 31), "") << "Edit1";
}

}  // namespace
