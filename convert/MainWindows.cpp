// horvande-convert's entry on Windows: the person's language, the
// arguments in UTF-16, and the standard streams, a console in UTF-16.
#include <fcntl.h>
#include <io.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ConsoleSink.h"
#include "ConvertTool.h"
#include "FileStreams.h"
#include "Messages.h"
#include "WideText.h"

namespace {

// A console is written as UTF-16, anything else as UTF-8.
std::unique_ptr<convert::Sink> StandardSink(int fd) {
  if (convert::IsConsole(fd)) return std::make_unique<convert::ConsoleSink>(fd);
  return std::make_unique<convert::FileSink>(fd);
}

}  // namespace

// The arguments as Windows holds them, UTF-16, so that any character comes
// through; the tool works in UTF-8.
int wmain(int argc, wchar_t** argv) {
  // Lines end as they end in the input; the filter takes CRLF itself.
  _setmode(0, _O_BINARY);
  messages::UsePersonsLanguage();
  std::vector<std::string> held;
  for (int i = 1; i < argc; ++i) held.push_back(messages::Narrow(argv[i]));
  const std::vector<std::string_view> arguments(held.begin(), held.end());
  convert::FileSource in(0);
  const std::unique_ptr<convert::Sink> out = StandardSink(1);
  const std::unique_ptr<convert::Sink> err = StandardSink(2);
  return convert::Run(arguments, in, *out, *err);
}
