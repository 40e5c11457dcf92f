// The window's place and controls, and every command run with real keys and
// clicks: Enter, the keypad's Enter, the buttons, the refused back steps,
// transcribe mode and the switch.
#include "WindowDriver.h"

namespace {

using namespace windowdriver;

// The program is started under JST-9, a TZ text for nine hours east of UTC; nothing is typed or
// clicked here, so every check sees the start-up state.
TEST(Window, StandsAtItsPlaceWithTheDesignedControls) {
  Program program("JST-9");
  RECT client{};
  GetClientRect(program.Window(), &client);
  // Sizes are in 96-dpi design pixels and grow with the dpi: at 120 dpi, 343 becomes 428.75, which
  // MulDiv rounds to 429.
  EXPECT_EQ(client.right, Scale(343));
  EXPECT_EQ(client.bottom, Scale(163));
  RECT frame{};
  GetWindowRect(program.Window(), &frame);
  // The window's place, unlike its size, is expected in plain screen pixels at every dpi.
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
    // The rectangle is passed as two points, its corners, to turn screen coordinates into client
    // ones, which the design uses.
    MapWindowPoints(nullptr, program.Window(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, Scale(row.x));
    EXPECT_EQ(rect.top, Scale(row.y));
    // The width is scaled by itself, not taken between two scaled edges, because rounding can
    // differ: at 120 dpi, x 10 and width 10 give 13 + 13 = 26, while Scale(20) is 25.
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
    // TZ reaches the program through its environment at start, so a new zone needs a new process.
    // The old one is closed first, so that two windows never compete for the same clicks.
    if (row.zone != zone) {
      program.reset();
      zone = row.zone;
      program = std::make_unique<Program>(zone);
    }
    // Emptied so that the previous row's result can't satisfy the wait below.
    program->SetText("Edit2", "");
    program->TypeValue(row.typed);
    Program::PressEnter();
    // SendInput returns before the program has handled the key, so the result is polled for.
    EXPECT_TRUE(Eventually([&] { return program->Text("Edit2") == row.shown; }))
        << program->Text("Edit2");
    EXPECT_EQ(program->Fields(), (std::vector<std::string>{Utf8(row.typed), Utf8(row.shown), ""}));
  }
}

TEST(Window, KeypadEnterConvertsAndOtherKeysDoNot) {
  Program program("JST-9");
  program.TypeValue("1000000000");
  for (const WORD key : {VK_TAB, VK_ESCAPE, VK_SPACE, VK_F2, VK_UP, VK_HOME}) {
    // Each round ends with Flush, which leaves the focus on a green field, so the value field must
    // be clicked again.
    program.Click("Edit1");
    Program::Key(key);
    // Nothing is expected to change, so there is nothing to wait for; without Flush the check
    // could read Edit2 before the key was handled.
    program.Flush();
    EXPECT_EQ(program.Text("Edit2"), "") << "key " << key;
  }
  EXPECT_EQ(program.Text("Edit1"), "1000000000");
  program.Click("Edit1");
  Program::PressEnter(true);
  // 1000000000 seconds after 1970 is 01:46:40 UTC on 9 September 2001; nine hours more give
  // 10:46:40.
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
    // Read before the click and again after it, the clock brackets the value the program took, so
    // the test holds even if a second passes between.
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
    // A known text stands in Edit2, so that a refused step that cleared or rewrote it would show.
    program.SetText("Edit2", "Sun Sep 09 10:46:40 2001");
    program.Click("Button" + std::to_string(row.button));
    program.Flush();
    EXPECT_EQ(program.Fields(),
              (std::vector<std::string>{Utf8(row.start), "Sun Sep 09 10:46:40 2001", ""}));
  }
  // A step that is allowed, from 5 to 4, shows that Button11 does act; a dead button would also
  // pass the loop above.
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
    // A row with nothing typed presses Enter on the field as it stands, which each earlier row has
    // left empty.
    if (!row.typed.empty()) program.TypeValue(row.typed);
    // TypeValue has clicked here already, but a row without typing hasn't, and Enter would go to
    // whichever control has the focus, such as CheckBox1 after the switch.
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
  // BM_SETCHECK sets the mark without the BN_CLICKED notice a real click brings, so handling
  // clicks alone wouldn't hide the buttons. SendMessageW returns once the message is handled, so
  // the checks need no wait.
  SendMessageW(program.Control("CheckBox1"), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_FALSE(IsWindowVisible(program.Control("Button2")));
  SendMessageW(program.Control("CheckBox1"), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_TRUE(IsWindowVisible(program.Control("Button2")));
}

}  // namespace
