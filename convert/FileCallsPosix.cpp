// The file streams' calls on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <string>

#include "FileCalls.h"
#include "FileStreams.h"

namespace convert {
namespace calls {

// The largest count a signed return value can report; POSIX leaves requests above SSIZE_MAX
// implementation-defined.
std::size_t LargestTransfer() { return std::numeric_limits<ssize_t>::max(); }
long Read(int fd, char* into, std::size_t room) { return ::read(fd, into, room); }
long Write(int fd, const char* from, std::size_t size) { return ::write(fd, from, size); }
// O_CLOEXEC closes the descriptor on exec, so a started program does not inherit it.
int OpenForReading(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC); }
int Close(int fd) { return ::close(fd); }

std::optional<FileIdentity> RegularFileOf(int fd) {
  struct stat info {};
  // A pipe, terminal or device gives nothing, just as a failed fstat does.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileIdentity> DestinationOf(int fd) {
  struct stat info {};
  // Only a failed fstat gives nothing: unlike in RegularFileOf, a pipe or device is identified
  // too, by the same device and inode pair.
  if (fstat(fd, &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace calls

std::string ErrorText(int error) { return std::strerror(error); }

bool OutputLinesEndInCrLf() { return false; }

void KeepOutputBytes() {}

}  // namespace convert
