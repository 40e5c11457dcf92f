// The window's layout as a table, for the front ends that build their
// controls themselves (Win32, the page) and for the facts every front end
// takes from it (position, font). layout_from_ui.py makes the table from
// Unit1.ui at build time, so the layout lives in that one file.
//
// The table's texts are written HORVANDE_TEXT("…") and its character type
// is Char, so each front end takes it in its own string form. In the front
// end's namespace:
//   using Char = wchar_t;
//   #define HORVANDE_TEXT(text) L"" text
//   #include "Unit1Layout.inc"
//   #undef HORVANDE_TEXT
#pragma once

namespace window {

enum class ControlKind { kEdit, kLabel, kButton, kCheckBox };

// In pixels at 96 dots per inch.
struct Rect {
  int x, y, width, height;
};

// A colour as 0xRRGGBB, or none: the front end's own (the button face).
inline constexpr long kNoColour = -1;

// Texts first, flags last, so that the table packs tightly.
template <typename Char>
struct ControlLayout {
  const Char* name;  // "Edit1", "Button12" …
  const Char* caption;
  const Char* buddy;  // the field a label names, or ""
  // What a screen reader says of it, from the layout; empty where the
  // layout leaves that to the caption or the label.
  const Char* accessibleName;
  const Char* accessibleDescription;
  Rect rect;        // within the client area
  long colour;      // a coloured field's background
  long textColour;  // and its text's
  ControlKind kind;
  int number;     // the name's number
  int tab;        // place in the tab order, -1 for none
  bool shown;     // Button1 never is
  bool readOnly;  // the two green fields
  bool hinted;    // whether the window's hint shows over it
};

}  // namespace window
