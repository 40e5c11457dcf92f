// horvande.exe driven from outside, as a person would: a separate process
// types into the value field and clicks with real input (SendInput), and
// reads the fields back with WM_GETTEXT. Run under Wine on Xvfb by CTest;
// the program's path comes from HORVANDE_EXE.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Clock.h"
#include "Form.h"
#include "FormCases.h"
#include "InkProfile.h"
#include "Layout.h"
#include "Platform.h"
#include "Screen.h"
#include "Text.h"
#include "ValueText.h"
#include "WindowFont.h"
#include "Zone.h"

namespace {

using win32::Narrow;
using win32::Widen;
using namespace std::chrono_literals;

constexpr auto kPatience = 10s;

std::string Utf8(std::string_view text) { return std::string(text); }

// The screen's dpi as CTest set it up for Wine (HORVANDE_TEST_DPI), and the
// 96-dpi design at that dpi.
int Dpi() {
  const char* dpi = std::getenv("HORVANDE_TEST_DPI");
  return dpi != nullptr ? std::atoi(dpi) : USER_DEFAULT_SCREEN_DPI;
}
int Scale(int pixels) { return MulDiv(pixels, Dpi(), USER_DEFAULT_SCREEN_DPI); }

// Waits until `done` holds, or the patience runs out.
bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

int IdOf(std::string_view name) { return win32::ControlId(win32::kControls[win32::IndexOf(name)]); }

// The running program, started with its own TZ.
class Program {
 public:
  explicit Program(std::string_view tz) {
    const char* exe = std::getenv("HORVANDE_EXE");
    if (exe == nullptr) throw std::runtime_error("HORVANDE_EXE names no program");
    SetEnvironmentVariableW(L"TZ", Widen(tz).c_str());
    std::wstring commandLine = L"\"" + Widen(exe) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
      throw std::runtime_error("horvande.exe did not start");
    }
    WaitForInputIdle(process_.hProcess, 20000);
    Eventually([this] {
      window_ = FindOwnWindow();
      return window_ != nullptr && IsWindowVisible(window_);
    });
    if (window_ == nullptr) throw std::runtime_error("no window");
  }

  ~Program() {
    if (IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  DWORD WaitForExit() {
    WaitForSingleObject(process_.hProcess, 10000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

  HWND Window() const { return window_; }
  HWND Control(std::string_view name) const { return GetDlgItem(window_, IdOf(name)); }

  std::string Text(std::string_view name) const {
    wchar_t text[256] = {};
    SendMessageW(Control(name), WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    return Narrow(text);
  }
  std::vector<std::string> Fields() const { return {Text("Edit1"), Text("Edit2"), Text("Edit3")}; }
  void SetText(std::string_view name, std::string_view text) const {
    SendMessageW(Control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  }

  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
  }

  // A click in the middle of a control, with the real mouse. A control
  // that takes the focus has taken it when this returns.
  void Click(std::string_view name) const {
    HWND control = Control(name);
    RECT rect{};
    GetWindowRect(control, &rect);
    SetForegroundWindow(window_);
    ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    if (!name.starts_with("Label")) {
      EXPECT_TRUE(Eventually([&] { return Focus() == control; })) << "no focus on " << name;
    }
  }

  // Returns once the program has taken in all input sent so far: input is
  // handled in order, so a click that moves the focus to a green field
  // (which changes nothing else) has been handled after the rest.
  void Flush() const { Click(Focus() == Control("Edit2") ? "Edit3" : "Edit2"); }

  // The place travels with the events themselves, so that no pointer
  // motion still on its way can move the click.
  static void ClickAt(int x, int y) {
    constexpr LONG kAbsoluteRange = 65535;
    const LONG absoluteX = MulDiv(x, kAbsoluteRange, GetSystemMetrics(SM_CXSCREEN) - 1);
    const LONG absoluteY = MulDiv(y, kAbsoluteRange, GetSystemMetrics(SM_CYSCREEN) - 1);
    INPUT clicks[3] = {};
    for (INPUT& click : clicks) {
      click.type = INPUT_MOUSE;
      click.mi.dx = absoluteX;
      click.mi.dy = absoluteY;
    }
    clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    clicks[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, clicks, sizeof(INPUT));
  }

  static void Key(WORD key, bool extended = false, std::initializer_list<WORD> held = {}) {
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD vk, DWORD flags) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = vk;
      input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
      input.ki.dwFlags = flags;
      inputs.push_back(input);
    };
    for (const WORD modifier : held) add(modifier, 0);
    add(key, extended ? KEYEVENTF_EXTENDEDKEY : 0);
    add(key, KEYEVENTF_KEYUP | (extended ? KEYEVENTF_EXTENDEDKEY : 0));
    for (const WORD modifier : held) add(modifier, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  }

  static void Type(std::string_view text) {
    for (const wchar_t c : Widen(text)) {
      INPUT keys[2] = {};
      keys[0].type = keys[1].type = INPUT_KEYBOARD;
      keys[0].ki.wScan = keys[1].ki.wScan = c;
      keys[0].ki.dwFlags = KEYEVENTF_UNICODE;
      keys[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
      SendInput(2, keys, sizeof(INPUT));
    }
  }

  // Empties the value field, clicks into it and types `text`.
  void TypeValue(std::string_view text) const {
    SetText("Edit1", "");
    Click("Edit1");
    Type(text);
  }

  static void PressEnter(bool keypad = false) { Key(VK_RETURN, keypad); }

 private:
  HWND FindOwnWindow() const {
    HWND found = nullptr;
    while ((found = FindWindowExW(nullptr, found, L"TForm1", nullptr)) != nullptr) {
      DWORD owner = 0;
      GetWindowThreadProcessId(found, &owner);
      if (owner == process_.dwProcessId) return found;
    }
    return nullptr;
  }

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

// The machine's local clock as a value in the zone TZ names.
std::int32_t ClockValueIn(std::string_view tz) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const timerules::ClockReading clock{now.wYear, now.wMonth,  now.wDay,
                                      now.wHour, now.wMinute, now.wSecond};
  return timerules::ValueFromClock(clock, timerules::ZoneFromTzText(tz).value());
}

// The rules in this process, for what the window must show for the clock.
std::string DateTimeFieldTextIn(std::string_view tz, std::int32_t value) {
  SetEnvironmentVariableW(L"TZ", Widen(tz).c_str());
  _putenv(("TZ=" + std::string(tz)).c_str());
  timerules::LoadZoneSettings();
  return valuetext::DateTimeFieldText(value);
}

TEST(Window, StandsAtItsPlaceWithTheDesignedControls) {
  Program program("JST-9");
  RECT client{};
  GetClientRect(program.Window(), &client);
  EXPECT_EQ(client.right, Scale(343));
  EXPECT_EQ(client.bottom, Scale(163));
  RECT frame{};
  GetWindowRect(program.Window(), &frame);
  EXPECT_EQ(frame.left, 285);
  EXPECT_EQ(frame.top, 176);
  wchar_t title[64] = {};
  GetWindowTextW(program.Window(), title, 64);
  EXPECT_EQ(Narrow(title), "Horvande");
  EXPECT_EQ(GetWindowLongW(program.Window(), GWL_STYLE) & WS_THICKFRAME, 0) << "fixed size";

  for (const auto& row : window::cases::kDesignedLayout) {
    SCOPED_TRACE(row.name);
    HWND control = program.Control(row.name);
    ASSERT_NE(control, nullptr);
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, program.Window(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, Scale(row.x));
    EXPECT_EQ(rect.top, Scale(row.y));
    EXPECT_EQ(rect.right - rect.left, Scale(row.width));
    EXPECT_EQ(rect.bottom - rect.top, Scale(row.height));
    EXPECT_EQ(program.Text(row.name), row.caption);
    EXPECT_EQ(IsWindowVisible(control) != FALSE, row.name != "Button1");
  }
  EXPECT_EQ(SendMessageW(program.Control("Edit1"), EM_GETLIMITTEXT, 0, 0), 10);
  for (const char* name : {"Edit2", "Edit3"}) {
    EXPECT_NE(GetWindowLongW(program.Control(name), GWL_STYLE) & ES_READONLY, 0) << name;
  }
  EXPECT_EQ(GetWindowLongW(program.Control("Edit1"), GWL_STYLE) & ES_READONLY, 0);
  EXPECT_EQ(SendMessageW(program.Control("CheckBox1"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(Window, EnterConvertsWhatIsTyped) {
  std::string zone;
  std::unique_ptr<Program> program;
  for (const auto& row : window::cases::kConvertCases) {
    SCOPED_TRACE(Utf8(row.zone) + " '" + Utf8(row.typed) + "': " + Utf8(row.note));
    if (row.zone != zone) {
      program.reset();
      zone = row.zone;
      program = std::make_unique<Program>(zone);
    }
    program->SetText("Edit2", "");
    program->TypeValue(row.typed);
    Program::PressEnter();
    EXPECT_TRUE(Eventually([&] { return program->Text("Edit2") == row.shown; }))
        << program->Text("Edit2");
    EXPECT_EQ(program->Fields(), (std::vector<std::string>{Utf8(row.typed), Utf8(row.shown), ""}));
  }
}

TEST(Window, KeypadEnterConvertsAndOtherKeysDoNot) {
  Program program("JST-9");
  program.TypeValue("1000000000");
  for (const WORD key : {VK_TAB, VK_ESCAPE, VK_SPACE, VK_F2, VK_UP, VK_HOME}) {
    program.Click("Edit1");
    Program::Key(key);
    program.Flush();
    EXPECT_EQ(program.Text("Edit2"), "") << "key " << key;
  }
  EXPECT_EQ(program.Text("Edit1"), "1000000000");
  program.Click("Edit1");
  Program::PressEnter(true);
  EXPECT_TRUE(Eventually([&] { return program.Text("Edit2") == "Sun Sep 09 10:46:40 2001"; }));
}

TEST(Window, EachButtonRunsItsCommand) {
  std::string zone;
  std::unique_ptr<Program> program;
  for (const auto& row : window::cases::kCommandCases) {
    SCOPED_TRACE(Utf8(row.note));
    if (row.zone != zone) {
      program.reset();
      zone = row.zone;
      program = std::make_unique<Program>(zone);
    }
    program->SetText("Edit2", "");
    program->SetText("Edit1", row.start);
    const std::int32_t before = ClockValueIn(row.zone);
    program->Click("Button" + std::to_string(row.button));
    ASSERT_TRUE(Eventually([&] { return !program->Text("Edit2").empty(); }));
    if (row.readsTheClock()) {
      // The clock is the machine's own here: the value is the local clock
      // read in the program's zone, and the date-time field shows it.
      const std::int32_t value = valuetext::ReadValue(program->Text("Edit1"));
      EXPECT_GE(value, before);
      EXPECT_LE(value, ClockValueIn(row.zone));
      EXPECT_EQ(program->Text("Edit2"), DateTimeFieldTextIn(row.zone, value));
    } else {
      EXPECT_EQ(program->Fields(),
                (std::vector<std::string>{Utf8(row.value), Utf8(row.shown), ""}));
    }
  }
}

TEST(Window, BackStepToANegativeValueChangesNothing) {
  Program program("JST-9");
  for (const auto& row : window::cases::kRefusedBackSteps) {
    SCOPED_TRACE(Utf8(row.note));
    program.SetText("Edit1", row.start);
    program.SetText("Edit2", "Sun Sep 09 10:46:40 2001");
    program.Click("Button" + std::to_string(row.button));
    program.Flush();
    EXPECT_EQ(program.Fields(),
              (std::vector<std::string>{Utf8(row.start), "Sun Sep 09 10:46:40 2001", ""}));
  }
  program.SetText("Edit1", "5");
  program.Click("Button11");
  EXPECT_TRUE(Eventually([&] { return program.Text("Edit1") == "4"; }));
}

TEST(Window, TranscribeModeMovesEachValueAndHidesTheCommands) {
  Program program("JST-9");
  program.Click("CheckBox1");
  ASSERT_TRUE(Eventually([&] {
    return SendMessageW(program.Control("CheckBox1"), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }));
  for (const std::string_view name : window::kHiddenWhileTranscribing) {
    EXPECT_FALSE(IsWindowVisible(program.Control(name))) << name;
  }
  for (const char* name : {"Button12", "Edit1", "Edit2", "Edit3", "Label1", "Label3"}) {
    EXPECT_TRUE(IsWindowVisible(program.Control(name))) << name;
  }
  EXPECT_FALSE(IsWindowVisible(program.Control("Button1")));

  for (const auto& row : window::cases::kTranscribeCases) {
    SCOPED_TRACE("'" + Utf8(row.typed) + "': " + Utf8(row.note));
    if (!row.typed.empty()) program.TypeValue(row.typed);
    program.Click("Edit1");
    Program::PressEnter();
    EXPECT_TRUE(Eventually([&] { return program.Text("Edit3") == row.transcribed; }));
    EXPECT_EQ(program.Fields(),
              (std::vector<std::string>{"", Utf8(row.shown), Utf8(row.transcribed)}));
  }

  // Switched off again: the start-up set of controls, the texts kept.
  const std::vector<std::string> texts = program.Fields();
  program.Click("CheckBox1");
  ASSERT_TRUE(Eventually([&] {
    return SendMessageW(program.Control("CheckBox1"), BM_GETCHECK, 0, 0) == BST_UNCHECKED;
  }));
  for (const auto& row : window::cases::kDesignedLayout) {
    EXPECT_EQ(IsWindowVisible(program.Control(row.name)) != FALSE, row.name != "Button1")
        << row.name;
  }
  EXPECT_EQ(program.Fields(), texts);
}

// The switch follows its mark however it is set, as by a screen reader.
TEST(Window, SwitchFollowsAMarkSetByMessage) {
  Program program("JST-9");
  SendMessageW(program.Control("CheckBox1"), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_FALSE(IsWindowVisible(program.Control("Button2")));
  SendMessageW(program.Control("CheckBox1"), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_TRUE(IsWindowVisible(program.Control("Button2")));
}

// Puts `text` on the clipboard, as another program the person copied from.
bool SetClipboardText(std::string_view text) {
  // The clipboard wants an owner window.
  HWND owner =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  const std::wstring wide = Widen(text);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  DestroyWindow(owner);
  return set;
}

// What a person brings in, typed with real keys (SendInput sends each
// character, as an input method's commit does) or pasted from another
// program's clipboard: the field holds what converts, and Enter shows it.
TEST(Window, IncomingTextConvertsAsItShows) {
  Program program("JST-9");
  for (const auto& row : window::cases::kIncomingCases) {
    SCOPED_TRACE(Utf8(row.note));
    program.SetText("Edit1", "");
    program.Click("Edit1");
    if (row.pasted) {
      ASSERT_TRUE(SetClipboardText(row.text));
      Program::Key('V', false, {VK_CONTROL});
    } else {
      Program::Type(row.text);
    }
    program.Flush();
    EXPECT_EQ(program.Text("Edit1"), row.field);
    program.Click("Edit1");
    Program::PressEnter();
    EXPECT_TRUE(Eventually([&] { return program.Text("Edit2") == row.shown; }))
        << program.Text("Edit2");
  }
}

TEST(Window, ValueFieldTakesTenTypedOrPastedCharacters) {
  Program program("JST-9");
  program.TypeValue("100000000012");
  program.Flush();
  EXPECT_EQ(program.Text("Edit1"), "1000000000");

  // 14 characters on the clipboard, pasted with Ctrl+V: the first 10 stay.
  ASSERT_TRUE(SetClipboardText("12345678901234"));
  program.SetText("Edit1", "");
  program.Click("Edit1");
  Program::Key('V', false, {VK_CONTROL});
  program.Flush();
  EXPECT_EQ(program.Text("Edit1"), "1234567890");

  // The program itself writes eleven characters; typing adds none to them.
  program.SetText("Edit1", "-2147483648");
  program.Click("Edit1");
  Program::Type("9");
  program.Flush();
  EXPECT_EQ(program.Text("Edit1"), "-2147483648");
}

TEST(Window, TabWalksTheControlsInOrder) {
  Program program("JST-9");
  const auto nameOf = [](HWND control) {
    const int id = GetDlgCtrlID(control);
    for (const win32::ControlLayout& design : win32::kControls) {
      if (win32::ControlId(design) == id) return Narrow(design.name);
    }
    return std::string("?");
  };
  const auto walk = [&](const auto& order, std::initializer_list<WORD> held) {
    program.Click("Edit1");
    std::vector<std::string> walked = {"Edit1"};
    for (std::size_t i = 0; i < std::size(order); ++i) {
      HWND before = program.Focus();
      Program::Key(VK_TAB, false, held);
      EXPECT_TRUE(Eventually([&] { return program.Focus() != before; }));
      walked.push_back(nameOf(program.Focus()));
    }
    return walked;
  };
  const auto expect = [](const auto& order, bool backwards) {
    std::vector<std::string> expected(std::begin(order), std::end(order));
    if (backwards) std::reverse(expected.begin() + 1, expected.end());
    expected.emplace_back(order[0]);  // round to the start
    return expected;
  };
  EXPECT_EQ(walk(window::cases::kTabOrder, {}), expect(window::cases::kTabOrder, false));
  EXPECT_EQ(walk(window::cases::kTabOrder, {VK_SHIFT}), expect(window::cases::kTabOrder, true));
  program.Click("CheckBox1");
  EXPECT_EQ(walk(window::cases::kTabOrderWhileTranscribing, {}),
            expect(window::cases::kTabOrderWhileTranscribing, false));
}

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

// What a screen reader reads through MSAA from its own process: the name, or
// the description, of `window`'s client object (or its window object);
// "(none)" where there is no accessible object.
std::string AccessibleAnswer(HWND window, bool description, LONG id = OBJID_CLIENT) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(id), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return "(none)";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  const HRESULT result =
      description ? object->get_accDescription(self, &text) : object->get_accName(self, &text);
  object->Release();
  std::string answer = SUCCEEDED(result) && text != nullptr ? Narrow(text) : "";
  SysFreeString(text);
  return answer;
}

TEST(Window, ScreenReadersReadEveryNameAndDescription) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    Program program("JST-9");
    for (const auto& row : window::cases::kAccessibleTexts) {
      SCOPED_TRACE(row.control.empty() ? "the window" : std::string(row.control));
      HWND target = row.control.empty() ? program.Window() : program.Control(row.control);
      for (const LONG id : {OBJID_CLIENT, OBJID_WINDOW}) {
        SCOPED_TRACE(id == OBJID_CLIENT ? "client object" : "window object");
        EXPECT_EQ(AccessibleAnswer(target, false, id), row.name);
        if (!row.description.empty()) {
          EXPECT_EQ(AccessibleAnswer(target, true, id), row.description);
        }
      }
    }
  }
  CoUninitialize();
}

// The program's own resources: icon, manifest and version information.
TEST(Window, ProgramCarriesItsResources) {
  const char* program = std::getenv("HORVANDE_EXE");
  ASSERT_NE(program, nullptr) << "HORVANDE_EXE names the program";
  const std::wstring exe = Widen(program);
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  // The icon at every size from 16 to 256 pixels; 32 keeps its 16 colours.
  HRSRC icons = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(icons, nullptr);
  const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, icons)));
  constexpr std::size_t kHeader = 6;  // reserved, type, count
  constexpr std::size_t kEntry = 14;  // width, height, colours, … , id
  const int count = group[4] | (group[5] << 8);
  std::vector<std::pair<int, int>> sizes;  // side, colour count (0: more than 256)
  for (int i = 0; i < count; ++i) {
    const BYTE* entry = group + kHeader + i * kEntry;
    sizes.emplace_back(entry[0] == 0 ? 256 : entry[0], entry[2]);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{
                       {16, 0}, {20, 0}, {24, 0}, {32, 16}, {40, 0}, {48, 0}, {64, 0}, {256, 0}}));
  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                         SizeofResource(module, manifest));
  for (const char* wanted : {"Microsoft.Windows.Common-Controls", "PerMonitorV2"}) {
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
  }
  FreeLibrary(module);

  DWORD ignored = 0;
  std::vector<char> version(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(
      GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
  // The same fields in the Japanese block and the English one.
  for (const wchar_t* block : {L"041104B0", L"040904B0"}) {
    SCOPED_TRACE(Narrow(block));
    const auto value = [&](const wchar_t* name) {
      wchar_t* text = nullptr;
      UINT length = 0;
      const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
      if (!VerQueryValueW(version.data(), path.c_str(), reinterpret_cast<void**>(&text), &length)) {
        return std::string();
      }
      return Narrow(text);
    };
    EXPECT_EQ(value(L"ProductName"), "Horvande");
    EXPECT_EQ(value(L"ProductVersion"), HORVANDE_VERSION);
    EXPECT_EQ(value(L"FileVersion"), HORVANDE_VERSION);
    EXPECT_EQ(value(L"OriginalFilename"), "horvande.exe");
    EXPECT_NE(value(L"FileDescription"), "");
    EXPECT_NE(value(L"LegalCopyright").find("Horvande"), std::string::npos);
  }
}

TEST(Window, ClosingEndsWithExitCodeZero) {
  Program program("JST-9");
  PostMessageW(program.Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace
