// The Windows window in this process. An exception from a handler: its
// message shows in a message box, and once the box is closed the window goes
// on (the clock is made to fail through the platform seam). And the value
// field takes no input method, as Windows' own numeric fields.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <imm.h>

#include <atomic>
#include <string>
#include <thread>

#include "FakePlatform.h"
#include "Text.h"
#include "Unit1.h"
#include "Zone.h"

namespace {

// The text of the message box our own process shows, once it shows.
struct MessageBoxWatcher {
  std::atomic<bool> seen{false};
  std::wstring text;

  static BOOL CALLBACK ReadStatic(HWND child, LPARAM self) {
    wchar_t kind[16] = {};
    GetClassNameW(child, kind, 16);
    wchar_t text[256] = {};
    GetWindowTextW(child, text, 256);
    if (std::wstring(kind) == L"Static" && text[0] != L'\0') {
      reinterpret_cast<MessageBoxWatcher*>(self)->text = text;
    }
    return TRUE;
  }

  // Waits for a dialog of this process with its message written, reads it
  // and presses its OK.
  void CloseWhenShown() {
    for (int tries = 0; tries < 1000 && !seen; ++tries) {
      Sleep(10);
      HWND box = FindWindowW(L"#32770", nullptr);
      DWORD owner = 0;
      if (box == nullptr ||
          (GetWindowThreadProcessId(box, &owner), owner) != GetCurrentProcessId()) {
        continue;
      }
      EnumChildWindows(box, &ReadStatic, reinterpret_cast<LPARAM>(this));
      if (text.empty()) continue;  // still being made
      seen = true;
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
};

std::wstring FieldText(HWND window, int id) {
  wchar_t text[64] = {};
  GetDlgItemTextW(window, id, text, 64);
  return text;
}

TEST(Handler, AnExceptionShowsItsMessageAndTheWindowGoesOn) {
  timerules::FakePlatform platform;
  platform.tz = "JST-9";
  platform.clockFailure = "the clock cannot be read";
  const timerules::PlatformInUse inUse(platform);
  timerules::LoadZoneSettings();

  win32::TForm1 form(GetModuleHandleW(nullptr));
  ShowWindow(form.Handle(), SW_SHOW);
  constexpr int kButton12 = 112, kEdit1 = 201, kEdit2 = 202;

  MessageBoxWatcher watcher;
  std::thread closer([&watcher] { watcher.CloseWhenShown(); });
  // 現在日時: the clock throws; the box is shown and closed; the click returns.
  SendMessageW(GetDlgItem(form.Handle(), kButton12), BM_CLICK, 0, 0);
  closer.join();
  EXPECT_TRUE(watcher.seen);
  EXPECT_EQ(win32::Narrow(watcher.text), "the clock cannot be read");
  EXPECT_EQ(FieldText(form.Handle(), kEdit1), L"");

  // The window still converts.
  SetDlgItemTextW(form.Handle(), kEdit1, L"1000000000");
  SendMessageW(GetDlgItem(form.Handle(), kEdit1), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(FieldText(form.Handle(), kEdit2), L"Sun Sep 09 10:46:40 2001");
}

TEST(ValueField, TakesNoInputMethodWhereTheOtherFieldsDo) {
  timerules::FakePlatform platform;
  platform.tz = "JST-9";
  const timerules::PlatformInUse inUse(platform);
  timerules::LoadZoneSettings();
  win32::TForm1 form(GetModuleHandleW(nullptr));
  constexpr int kEdit1 = 201, kEdit3 = 203;
  HWND value = GetDlgItem(form.Handle(), kEdit1);
  HWND transcribed = GetDlgItem(form.Handle(), kEdit3);
  HIMC context = ImmGetContext(value);
  EXPECT_EQ(context, nullptr);
  if (context != nullptr) ImmReleaseContext(value, context);
  // The comparison that shows the check can fail: a plain EDIT has one.
  HIMC other = ImmGetContext(transcribed);
  EXPECT_NE(other, nullptr);
  if (other != nullptr) ImmReleaseContext(transcribed, other);
}

}  // namespace
