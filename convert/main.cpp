// horvande-convert's entry: the arguments and the standard streams.
#include <string_view>
#include <vector>

#include "ConvertTool.h"
#include "FileStreams.h"
#include "Messages.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end as they end in the input; the filter takes CRLF itself.
  _setmode(0, _O_BINARY);
#endif
  messages::UsePersonsLanguage();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  convert::FileSource in(0);
  convert::FileSink out(1);
  convert::FileSink err(2);
  return convert::Run(arguments, in, out, err);
}
