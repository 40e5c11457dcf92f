// The Windows program's entry: zone settings, COM, common controls, the window,
// the message loop; always exit code 0. The command line is not used.
// clang-format off
#include <windows.h>
#include <commctrl.h>  // needs windows.h first
#include <objbase.h>
// clang-format on

#include <memory>

#include "HandlerGuard.h"
#include "Messages.h"
#include "Unit1.h"
#include "Zone.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int show) {
  messages::UsePersonsLanguage();
  timerules::LoadZoneSettings();
  // Screen readers reach the window's accessible objects through COM.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;  // the tooltip is a bar class
  InitCommonControlsEx(&controls);

  // The window's creation is stopped like a handler: an exception shows its
  // message, and the program ends.
  std::unique_ptr<win32::TForm1> form;
  win32::RunHandler(nullptr, [&] { form = std::make_unique<win32::TForm1>(instance); });
  if (!form) return 0;
  ShowWindow(form->Handle(), show);
  UpdateWindow(form->Handle());

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form->TakeDialogKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}
