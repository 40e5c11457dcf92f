// The window's controls as the Win32 front end creates them, from the
// table made at build time out of the layout the other front ends use too
// (window/FormLayout.h).
#pragma once

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "FormLayout.h"

namespace win32 {

using window::ControlKind;
using window::Rect;
using ControlLayout = window::ControlLayout<wchar_t>;

using Char = wchar_t;
#define HORVANDE_TEXT(text) L"" text
#include "Unit1Layout.inc"
#undef HORVANDE_TEXT

// Whether the table's wide name is `name`, which the window's behaviour
// writes in ASCII (window/Controls.h).
inline bool NameIs(const wchar_t* wide, std::string_view name) {
  return std::equal(name.begin(), name.end(), wide, wide + std::wcslen(wide),
                    [](char narrow, wchar_t w) { return static_cast<wchar_t>(narrow) == w; });
}

// Where `name` stands in kControls; throws for a name the window lacks.
inline std::size_t IndexOf(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    if (NameIs(kControls[i].name, name)) return i;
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
