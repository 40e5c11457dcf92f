// The window's answers said to a screen reader on Windows. In this process:
// what the window hands its announcer, and when, through an announcer that
// listens; and the notification event looked up by name in UI Automation's
// library and called as Windows documents it, in a stand-in library (Wine
// has no notification event to listen to).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "Announcer.h"
#include "FakePlatform.h"
#include "FakeUiaRecord.h"
#include "FormCases.h"
#include "Layout.h"
#include "Text.h"
#include "Unit1.h"
#include "Zone.h"

namespace {

using win32::Narrow;
using win32::Widen;

struct HeardAnnouncer final : win32::Announcer {
  // Mutable because the interface's Announce is const, yet recording has to change the list.
  mutable std::vector<std::pair<HWND, std::wstring>> said;
  void Announce(HWND window, const std::wstring& text) const override {
    said.emplace_back(window, text);
  }
};

HWND Control(const win32::TForm1& form, std::string_view name) {
  return GetDlgItem(form.Handle(), win32::ControlId(win32::kControls[win32::IndexOf(name)]));
}

TEST(Announcer, EachCommandHasItsAnswerSaidOnceWhenItChanged) {
  timerules::FakePlatform platform;
  platform.tz = "JST-9";
  platform.clock = window::cases::kFixedClock;
  // Installed before the zone is loaded, so that the load sees JST-9. Declared after the platform,
  // it is also destroyed before it.
  const timerules::PlatformInUse inUse(platform);
  timerules::LoadZoneSettings();

  HeardAnnouncer heard;
  win32::TForm1 form(GetModuleHandleW(nullptr), win32::SystemDisplaySettings(), heard);
  ShowWindow(form.Handle(), SW_SHOW);
  for (const auto& step : window::cases::kSpokenWalk) {
    SCOPED_TRACE(step.note);
    // One form serves the whole walk, so clearing here leaves only what this step said.
    heard.said.clear();
    HWND value = Control(form, window::FieldControl(window::Field::kValue));
    // A step that enters nothing works on whatever the field already holds, so the order of the
    // steps matters.
    if (!step.entered.empty()) SetWindowTextW(value, Widen(step.entered).c_str());
    // 0 clicks the switch and 1 presses Enter in the value field; any other number names a button,
    // so 12 clicks Button12.
    if (step.button == 0) {
      SendMessageW(Control(form, window::kSwitchControl), BM_CLICK, 0, 0);
    } else if (step.button == 1) {
      SendMessageW(value, WM_KEYDOWN, VK_RETURN, 0);
    } else {
      std::string name = "Button";
      name += std::to_string(step.button);
      SendMessageW(Control(form, name), BM_CLICK, 0, 0);
    }
    if (step.said.empty()) {
      EXPECT_TRUE(heard.said.empty());
      continue;
    }
    // Fatal on a wrong count, since the lines below index the first entry.
    ASSERT_EQ(heard.said.size(), 1U);
    EXPECT_EQ(heard.said[0].first, form.Handle());
    EXPECT_EQ(Narrow(heard.said[0].second), step.said);
  }
}

std::wstring BesideThisProgram(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

std::wstring InSystemFolder(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder) + L"\\" + name;
}

class UiaAnnouncerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Created without WS_VISIBLE and never shown; the tests need only a valid handle.
    window_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { DestroyWindow(window_); }
  HWND window_ = nullptr;
};

TEST_F(UiaAnnouncerTest, RaisesAPoliteNotificationOnTheWindowsElement) {
  const std::wstring library = BesideThisProgram(L"fake-uiautomationcore.dll");
  const win32::UiaAnnouncer speech(library);
  ASSERT_TRUE(speech.Available());
  using RecordOf = FakeUiaRecord*(WINAPI*)();
  // GetModuleHandleW finds only a library already loaded, so this lookup must follow the
  // announcer's construction.
  const auto recordOf = reinterpret_cast<RecordOf>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(library.c_str()), "FakeUiaRecordOf")));
  ASSERT_NE(recordOf, nullptr);
  // A reference into the library's own memory, so it shows what Announce changes later, and is
  // good only while the library stays loaded.
  const FakeUiaRecord& asked = *recordOf();

  const std::wstring said = Widen("Sun Sep 09 10:46:40 2001、転記値 1000000000");
  speech.Announce(window_, said);
  EXPECT_EQ(asked.calls, 1);
  EXPECT_EQ(asked.hostWindow, window_);
  EXPECT_TRUE(asked.fromHostProvider);
  EXPECT_EQ(asked.kind, 2);        // NotificationKind_ActionCompleted
  EXPECT_EQ(asked.processing, 3);  // NotificationProcessing_MostRecent
  EXPECT_EQ(std::wstring(asked.display), said);
  EXPECT_EQ(asked.displayLength, said.size());
  EXPECT_EQ(std::wstring(asked.activity), L"Horvande.Answer");
  EXPECT_EQ(asked.references, 0) << "the window's element was not given back";
}

// Windows before 10 1709 has UIAutomationCore.dll without the event; a
// system without the library, none at all. Either way nothing is said.
TEST_F(UiaAnnouncerTest, SaysNothingWhereTheEventIsMissing) {
  // kernel32.dll loads but lacks the notification function, while the next name cannot be loaded
  // at all.
  for (const std::wstring& library : {InSystemFolder(L"kernel32.dll"),
                                      BesideThisProgram(L"no-such-library.dll"), std::wstring()}) {
    SCOPED_TRACE(Narrow(library));
    const win32::UiaAnnouncer speech(library);
    EXPECT_FALSE(speech.Available());
    // Nothing records here; the call has only to return without the missing function being called.
    speech.Announce(window_, L"Sun Sep 09 10:46:40 2001");
  }
}

}  // namespace
