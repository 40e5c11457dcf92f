/*
 * Runs a handler at once and ends a std::exception here; other thrown types pass to the caller.
 */
#include "HandlerGuard.h"

#include <exception>

#include "Layout.h"
#include "Text.h"

namespace win32 {

void RunHandler(HWND owner, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    MessageBoxW(owner, Widen(error.what()).c_str(), kWindowTitle, MB_OK | MB_ICONERROR);
  }
}

}  // namespace win32
