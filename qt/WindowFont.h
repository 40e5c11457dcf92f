// The font of the window and all its controls: the platform-dependent part
// of the window's look.
#pragma once

#include <QFont>

namespace ui {

// A 13-pixel Mincho whose digits are 7 pixels wide, so the ruler above the
// value field lines up with its character positions.
QFont WindowFont();

}  // namespace ui
