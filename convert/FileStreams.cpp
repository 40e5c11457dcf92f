#include "FileStreams.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "Messages.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "WideText.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace convert {
namespace {

#ifdef _WIN32
// The C runtime counts in unsigned int and answers in int.
constexpr std::size_t kLargestTransfer = std::numeric_limits<int>::max();
long ReadFd(int fd, char* into, std::size_t room) {
  return _read(fd, into, static_cast<unsigned>(room));
}
long WriteFd(int fd, const char* from, std::size_t size) {
  return _write(fd, from, static_cast<unsigned>(size));
}
// The name is UTF-8, as the arguments are; Windows names files in UTF-16.
int OpenForReading(const char* path) {
  return _wopen(messages::Widen(path).c_str(), _O_RDONLY | _O_BINARY);
}
int CloseFd(int fd) { return _close(fd); }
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
#else
constexpr std::size_t kLargestTransfer = std::numeric_limits<ssize_t>::max();
long ReadFd(int fd, char* into, std::size_t room) { return ::read(fd, into, room); }
long WriteFd(int fd, const char* from, std::size_t size) { return ::write(fd, from, size); }
int OpenForReading(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC); }
int CloseFd(int fd) { return ::close(fd); }
std::optional<FileIdentity> RegularFileOf(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}
#endif

}  // namespace

ReadResult FileSource::Read(char* into, std::size_t room) {
  room = std::min(room, kLargestTransfer);
  for (;;) {
    const long got = ReadFd(fd_, into, room);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno};
  }
}

std::optional<FileIdentity> FileSource::RegularFile() const { return RegularFileOf(fd_); }

std::optional<FileIdentity> FileSink::RegularFile() const { return RegularFileOf(fd_); }

int FileSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const long put = WriteFd(fd_, bytes.data(), std::min(bytes.size(), kLargestTransfer));
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A device that takes nothing and says nothing is full all the same.
    if (put == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

OpenedFile::OpenedFile(const std::string& path) : fd_(OpenForReading(path.c_str())) {
  if (fd_ < 0) error_ = errno;
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) CloseFd(fd_);
}

#ifdef _WIN32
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
bool OutputLinesEndInCrLf() { return true; }
#else
std::string ErrorText(int error) { return std::strerror(error); }
bool OutputLinesEndInCrLf() { return false; }
#endif

bool IsClosedPipe(int error) { return error == EPIPE; }

}  // namespace convert
