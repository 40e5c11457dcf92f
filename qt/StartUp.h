// The tool's start-up, from the process entry to the end of the event loop.
#pragma once

class QApplication;

namespace ui {

// Loads the zone settings, creates the application object and the window,
// and runs the event loop until the window is closed. Returns the process's
// exit code: 0, or 1 when there is no display to show the window on.
int RunTool(int& argc, char** argv);

// Installs Qt's own translations for the person's locale, where there are any.
void LoadQtTranslations(QApplication& application);

}  // namespace ui
