// The boundary between the event loop and the tool's handlers.
#pragma once

#include <QWidget>
#include <functional>

namespace ui {

// Runs one event handler to its end. An exception escaping it is shown in a
// message box over `window` and stops there: Qt cannot carry exceptions
// through its event loop, so every handler is run through this.
void RunHandler(QWidget* window, const std::function<void()>& handler);

}  // namespace ui
