// The window's controls as the Win32 front end creates them. The table
// itself is made at build time from the layout the Qt front end also uses
// (window/Unit1.ui); see LayoutFromUi.cmake.
#pragma once

#include <iterator>
#include <stdexcept>
#include <string_view>

namespace win32 {

enum class ControlKind { kEdit, kLabel, kButton, kCheckBox };

// In pixels at 96 dots per inch.
struct Rect {
  int x, y, width, height;
};

struct ControlLayout {
  const wchar_t* name;  // "Edit1", "Button12" …
  ControlKind kind;
  int number;  // the name's number
  const wchar_t* caption;
  Rect rect;      // within the client area
  int tab;        // place in the tab order, -1 for none
  bool shown;     // Button1 never is
  bool readOnly;  // the two green fields
  long colour;    // 0xRRGGBB of a coloured field, -1 for the button face
  // What a screen reader says of it, from the layout; empty where the
  // layout leaves that to the caption or the label.
  const wchar_t* accessibleName;
  const wchar_t* accessibleDescription;
};

#include "Unit1Layout.inc"

// Where `name` stands in kControls; throws for a name the window lacks.
inline std::size_t IndexOf(std::wstring_view name) {
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    if (kControls[i].name == name) return i;
  }
  throw std::logic_error("no such control");
}

// The control ID of each control, for WM_COMMAND and for programs that
// drive the window: Button1…12 are 101…112, Edit1…3 are 201…203, the switch
// is 301 and Label1…4 are 401…404.
constexpr int ControlId(const ControlLayout& control) {
  constexpr int kIdBlock = 100;
  switch (control.kind) {
    case ControlKind::kButton:
      return 1 * kIdBlock + control.number;
    case ControlKind::kEdit:
      return 2 * kIdBlock + control.number;
    case ControlKind::kCheckBox:
      return 3 * kIdBlock + control.number;
    case ControlKind::kLabel:
      return 4 * kIdBlock + control.number;
  }
  return 0;
}

}  // namespace win32
