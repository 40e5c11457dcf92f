// The process entry: the command line is not used, and the exit code is 0.
#include "StartUp.h"

int main(int argc, char** argv) { return ui::RunTool(argc, argv); }
