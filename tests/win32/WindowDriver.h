// horvande.exe driven from outside, as a person would: a separate process
// types into the value field and clicks with real input (SendInput), and
// reads the fields back with WM_GETTEXT. Run under Wine on Xvfb by CTest;
// the program's path comes from HORVANDE_EXE. What the driver tests
// (WindowDriver*Test.cpp, one file a concern) share.
#pragma once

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

namespace windowdriver {

using win32::Narrow;
using win32::Widen;
using namespace std::chrono_literals;

constexpr auto kPatience = 10s;

inline std::string Utf8(std::string_view text) { return std::string(text); }

// The screen's dpi as CTest set it up for Wine (HORVANDE_TEST_DPI), and the
// 96-dpi design at that dpi.
inline int Dpi() {
  const char* dpi = std::getenv("HORVANDE_TEST_DPI");
  return dpi != nullptr ? std::atoi(dpi) : USER_DEFAULT_SCREEN_DPI;
}
inline int Scale(int pixels) { return MulDiv(pixels, Dpi(), USER_DEFAULT_SCREEN_DPI); }

// Waits until `done` holds, or the patience runs out.
inline bool Eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

inline int IdOf(std::string_view name) {
  return win32::ControlId(win32::kControls[win32::IndexOf(name)]);
}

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
inline std::int32_t ClockValueIn(std::string_view tz) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const timerules::ClockReading clock{now.wYear, now.wMonth,  now.wDay,
                                      now.wHour, now.wMinute, now.wSecond};
  return timerules::ValueFromClock(clock, timerules::ZoneFromTzText(tz).value());
}

// The rules in this process, for what the window must show for the clock.
inline std::string DateTimeFieldTextIn(std::string_view tz, std::int32_t value) {
  timerules::HostPlatform().SetTzVariable(std::string(tz));
  timerules::LoadZoneSettings();
  return valuetext::DateTimeFieldText(value);
}

}  // namespace windowdriver
