#include "ConsoleSink.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "WideText.h"

namespace convert {
namespace {

HANDLE HandleOf(int fd) {
  // The C runtime gives its handle as an integer.
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
}

// How many bytes at the end of `text` start a character that does not end
// there (0 to 3).
std::size_t CutCharacterLength(std::string_view text) {
  const std::size_t look = std::min<std::size_t>(text.size(), 3);
  for (std::size_t back = 1; back <= look; ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xc0) == 0x80) continue;  // a continuation byte: look further back
    std::size_t length = 1;
    if (byte >= 0xf0) {
      length = 4;
    } else if (byte >= 0xe0) {
      length = 3;
    } else if (byte >= 0xc0) {
      length = 2;
    }
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

bool IsConsole(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(HandleOf(fd), &mode) != 0;
}

ConsoleSink::ConsoleSink(int fd) : console_(HandleOf(fd)) {}

ConsoleSink::~ConsoleSink() {
  // A character cut short for good shows as a replacement character.
  if (!pending_.empty()) WriteWhole(pending_);
}

int ConsoleSink::Write(std::string_view bytes) {
  std::string text = std::move(pending_);
  text.append(bytes);
  const std::size_t cut = CutCharacterLength(text);
  pending_.assign(text, text.size() - cut, cut);
  text.resize(text.size() - cut);
  return WriteWhole(text);
}

int ConsoleSink::WriteWhole(std::string_view utf8) {
  const std::wstring wide = messages::Widen(utf8);
  std::size_t at = 0;
  while (at < wide.size()) {
    // A console takes at most a few thousand characters a call.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
    DWORD written = 0;
    if (!WriteConsoleW(console_, wide.data() + at, chunk, &written, nullptr) || written == 0) {
      return EIO;
    }
    at += written;
  }
  return 0;
}

}  // namespace convert
