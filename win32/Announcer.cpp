#include "Announcer.h"

#include <oleauto.h>
#include <uiautomationcore.h>

namespace win32 {
namespace {

// The notification event's arguments, as Windows documents them; the
// toolchain's headers predate the event.
enum NotificationKindValue : int { kActionCompleted = 2 };
enum NotificationProcessingValue : int {
  // Said when the screen reader is free, and a newer notification from the
  // same source replaces this one if it is still waiting.
  kMostRecent = 3,
};
using RaiseNotification = HRESULT(WINAPI*)(IRawElementProviderSimple* provider, int kind,
                                           int processing, BSTR displayString, BSTR activityId);
using HostProvider = HRESULT(WINAPI*)(HWND window, IRawElementProviderSimple** provider);

// Names the kind of announcement, for screen readers that let a user treat
// one differently from another; never translated.
constexpr wchar_t kActivity[] = L"Horvande.Answer";

template <typename Function>
Function As(FARPROC procedure) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(procedure));
}

std::wstring SystemLibrary(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::wstring(folder, length) + L"\\" + name;
}

}  // namespace

UiaAnnouncer::UiaAnnouncer(const std::wstring& path) {
  if (path.empty()) return;
  library_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library_ == nullptr) return;
  raise_ = GetProcAddress(library_, "UiaRaiseNotificationEvent");
  host_ = GetProcAddress(library_, "UiaHostProviderFromHwnd");
}

UiaAnnouncer::~UiaAnnouncer() {
  if (library_ != nullptr) FreeLibrary(library_);
}

void UiaAnnouncer::Announce(HWND window, const std::wstring& text) const {
  if (!Available()) return;
  // The window's own element raises it: the notification comes from the
  // program that has the focus, which is where screen readers listen.
  IRawElementProviderSimple* provider = nullptr;
  if (FAILED(As<HostProvider>(host_)(window, &provider)) || provider == nullptr) return;
  BSTR display = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  BSTR activity = SysAllocString(kActivity);
  if (display != nullptr && activity != nullptr) {
    As<RaiseNotification>(raise_)(provider, kActionCompleted, kMostRecent, display, activity);
  }
  SysFreeString(activity);
  SysFreeString(display);
  provider->Release();
}

const Announcer& SystemAnnouncer() {
  static const UiaAnnouncer announcer(SystemLibrary(L"UIAutomationCore.dll"));
  return announcer;
}

}  // namespace win32
