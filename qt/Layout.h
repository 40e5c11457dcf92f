// The facts of the window's layout that uic does not apply: where the
// window opens, its font, and which controls show no hint. They come from
// the same Unit1.ui, through the table that the other front ends build
// their windows from (window/FormLayout.h).
#pragma once

#include "FormLayout.h"

namespace ui {

using Char = char;
#define HORVANDE_TEXT(text) text
#include "Unit1Layout.inc"
#undef HORVANDE_TEXT

}  // namespace ui
