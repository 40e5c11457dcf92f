// horvande-convert's entry: the arguments and the standard streams.
#include <cstdio>
#include <string_view>
#include <vector>

#include "ConvertTool.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end as they end in the input; the filter takes CRLF itself.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return convert::Run(arguments, stdin, stdout, stderr);
}
