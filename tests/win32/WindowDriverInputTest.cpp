// What a person brings into the value field with real keys or from another
// program's clipboard, the typing limit, and the tab order.
#include "WindowDriver.h"

namespace {

using namespace windowdriver;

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

}  // namespace
