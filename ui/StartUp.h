// The tool's start-up, from the process entry to the end of the event loop.
#pragma once

namespace ui {

// Loads the zone settings, creates the application object and the window,
// and runs the event loop until the window is closed. Returns the process's
// exit code, which is always 0.
int RunTool(int& argc, char** argv);

}  // namespace ui
