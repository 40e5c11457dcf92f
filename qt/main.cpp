// The process entry: the command line is not used; the exit code is 0, or
// 1 when there is no display to show the window on (StartUp.h).
#include "StartUp.h"

int main(int argc, char** argv) { return ui::RunTool(argc, argv); }
