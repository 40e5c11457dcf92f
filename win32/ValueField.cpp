// The value field's subclass: Enter converts, full-width digits and signs
// enter as ASCII, and a paste keeps what fits, as window/IncomingText has it.
#include <algorithm>
#include <string>

#include "HandlerGuard.h"
#include "IncomingText.h"
#include "Text.h"
#include "Unit1.h"

namespace win32 {
namespace {

// A character typed into the value field as it enters it: a full-width
// digit or sign as its ASCII one (window/IncomingText.h).
WPARAM TypedCharacter(WPARAM c) {
  const auto unit = static_cast<wchar_t>(c);
  if (c > 0xffff || (unit >= 0xd800 && unit <= 0xdfff)) return c;  // half a character
  const std::wstring typed = Widen(window::TypedText(Narrow(std::wstring(1, unit))));
  return typed.size() == 1 ? typed.front() : c;
}

// The clipboard's text, or nothing.
std::wstring ClipboardText(HWND owner) {
  std::wstring text;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::wstring FieldText(HWND field) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A paste into the value field: the clipboard's text as a paste enters the
// field, then the part of it that fits where the selection was, as the
// field's own paste keeps what fits.
void PasteWhatFits(HWND field) {
  const std::string pasted = window::PastedText(Narrow(ClipboardText(field)));
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = FieldText(field);
  const std::wstring selected =
      text.substr(std::min<std::size_t>(start, text.size()), end > start ? end - start : 0);
  const std::string fitting = window::InsertionThatFits(pasted, Narrow(text), Narrow(selected));
  if (fitting.empty()) return;
  SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Widen(fitting).c_str()));
}

UINT ShiftState() {
  UINT shift = 0;
  for (const int key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
    if (GetKeyState(key) < 0) shift |= static_cast<UINT>(key);
  }
  return shift;
}

}  // namespace

LRESULT CALLBACK TForm1::ValueFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR /*id*/, DWORD_PTR form) {
  auto* self = reinterpret_cast<TForm1*>(form);
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter belongs to the field (it converts), not to the dialog keys.
      LRESULT code = DefSubclassProc(field, message, wParam, lParam);
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
        code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_KEYDOWN:
      RunHandler(self->window_, [&] { self->Edit1KeyDown(field, wParam, ShiftState()); });
      break;  // the field still handles the key itself
    case WM_CHAR:
    case WM_IME_CHAR: {
      // Enter has done its work in the key-down; its character would beep.
      if (wParam == L'\r' || wParam == L'\n') return 0;
      const WPARAM typed = TypedCharacter(wParam);
      if (typed != wParam) return DefSubclassProc(field, WM_CHAR, typed, lParam);
      break;
    }
    case WM_PASTE:
      if (GetWindowLongW(field, GWL_STYLE) & ES_READONLY) return 0;
      PasteWhatFits(field);
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(field, &TForm1::ValueFieldProc, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(field, message, wParam, lParam);
}

void TForm1::Edit1KeyDown(HWND /*sender*/, WPARAM key, UINT /*shift*/) {
  // VK_RETURN is Enter on the main keyboard and on the keypad alike.
  if (key == VK_RETURN) Button1Click(nullptr);
}

}  // namespace win32
