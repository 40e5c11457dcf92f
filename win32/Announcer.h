// How the window has a text spoken to a screen reader, behind a seam so
// that tests can hear it: Wine has no UI Automation notifications for a test
// to listen to.
#pragma once

#include <windows.h>

#include <string>

namespace win32 {

class Announcer {
 public:
  virtual ~Announcer() = default;
  // Asks the screen reader to say `text` for `window` when it can, without
  // moving the focus; a newer text replaces one not yet said.
  virtual void Announce(HWND window, const std::wstring& text) const = 0;
};

// UI Automation's notification event, from the library at `path`, looked up
// by name (Windows 10 1709 and later have it). Where the library or the
// event is missing, nothing is said.
class UiaAnnouncer final : public Announcer {
 public:
  explicit UiaAnnouncer(const std::wstring& path);
  ~UiaAnnouncer() override;
  UiaAnnouncer(const UiaAnnouncer&) = delete;
  UiaAnnouncer& operator=(const UiaAnnouncer&) = delete;

  bool Available() const { return raise_ != nullptr && host_ != nullptr; }
  void Announce(HWND window, const std::wstring& text) const override;

 private:
  HMODULE library_ = nullptr;
  FARPROC raise_ = nullptr;  // UiaRaiseNotificationEvent
  FARPROC host_ = nullptr;   // UiaHostProviderFromHwnd
};

// Windows' own: UIAutomationCore.dll from the system folder, never from the
// program's folder or the current one.
const Announcer& SystemAnnouncer();

}  // namespace win32
