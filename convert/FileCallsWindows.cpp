// The file streams' calls on Windows, through the C runtime and the Win32
// file API.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "FileCalls.h"
#include "FileStreams.h"
#include "Messages.h"
#include "WideText.h"

namespace convert {
namespace calls {

// The C runtime counts in unsigned int and answers in int.
std::size_t LargestTransfer() { return std::numeric_limits<int>::max(); }
long Read(int fd, char* into, std::size_t room) {
  return _read(fd, into, static_cast<unsigned>(room));
}
long Write(int fd, const char* from, std::size_t size) {
  return _write(fd, from, static_cast<unsigned>(size));
}
// Windows names files in UTF-16.
int OpenForReading(const char* path) {
  return _wopen(messages::Widen(path).c_str(), _O_RDONLY | _O_BINARY);
}
int Close(int fd) { return _close(fd); }

// The file ID, which a handle opened for writing alone may be asked for
// too (GetFileInformationByHandle needs the right to read attributes).
std::optional<FileIdentity> RegularFileOf(int fd) {
  // The C runtime gives its handle as an integer.
  const auto handle =
      reinterpret_cast<HANDLE>(_get_osfhandle(fd));  // NOLINT(performance-no-int-to-ptr)
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
  FILE_ID_INFO id{};
  if (!GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) return std::nullopt;
  FileIdentity identity;
  static_assert(sizeof id.FileId.Identifier == 2 * sizeof identity.file);
  std::memcpy(&identity.file, id.FileId.Identifier, sizeof identity.file);
  std::memcpy(&identity.fileHigh, id.FileId.Identifier + sizeof identity.file,
              sizeof identity.fileHigh);
  if (id.VolumeSerialNumber != 0) identity.device = id.VolumeSerialNumber;
  return identity;
}

// A pipe has no identity to compare; a console is ConsoleSink's.
std::optional<FileIdentity> DestinationOf(int fd) { return RegularFileOf(fd); }

}  // namespace calls

// The C runtime words its errors in English alone: the ones a read or a
// write meets, in the person's language, as the C library words them on
// Linux.
std::string ErrorText(int error) {
  switch (error) {
    case ENOENT:
      return messages::Text("No such file or directory");
    case EACCES:
      return messages::Text("Permission denied");
    case ENOSPC:
      return messages::Text("No space left on device");
    case EIO:
      return messages::Text("Input/output error");
    default:
      return std::strerror(error);
  }
}

// The C runtime writes text so, turning each LF into CR LF.
bool OutputLinesEndInCrLf() { return true; }

// A console is written as characters (ConsoleSink), whatever its mode.
void KeepOutputBytes() { _setmode(1, _O_BINARY); }

}  // namespace convert
