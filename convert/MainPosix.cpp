// horvande-convert's entry on POSIX systems: the person's language, the
// arguments and the standard streams.
#include <string>
#include <string_view>
#include <vector>

#include "ConvertTool.h"
#include "FileStreams.h"
#include "Messages.h"

int main(int argc, char** argv) {
  messages::UsePersonsLanguage();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  convert::FileSource in(0);
  convert::FileSink out(1);
  convert::FileSink err(2);
  return convert::Run(arguments, in, out, err);
}
