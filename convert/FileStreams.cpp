#include "FileStreams.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/uio.h>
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
int OpenForReading(const char* path) { return _open(path, _O_RDONLY | _O_BINARY); }
int CloseFd(int fd) { return _close(fd); }
#else
constexpr std::size_t kLargestTransfer = std::numeric_limits<ssize_t>::max();
long ReadFd(int fd, char* into, std::size_t room) { return ::read(fd, into, room); }
long WriteFd(int fd, const char* from, std::size_t size) { return ::write(fd, from, size); }
int OpenForReading(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC); }
int CloseFd(int fd) { return ::close(fd); }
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

#ifndef _WIN32
int FileSink::WriteParts(std::span<const std::string_view> parts) {
  // A block's parts go in one call: every system call counts when a
  // million lines a second go through.
  constexpr std::size_t kMostParts = 16;
  std::array<iovec, kMostParts> vectors{};
  while (!parts.empty()) {
    std::size_t count = 0;
    for (; count < std::min(parts.size(), kMostParts); ++count) {
      vectors[count] = {const_cast<char*>(parts[count].data()), parts[count].size()};
    }
    const ssize_t put = ::writev(fd_, vectors.data(), static_cast<int>(count));
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // What a short write left: the rest of the part it stopped in, by
    // itself, then the parts after it.
    auto left = static_cast<std::size_t>(put);
    std::size_t whole = 0;
    while (whole < count && left >= parts[whole].size()) left -= parts[whole++].size();
    if (whole < count) {
      if (const int error = Write(parts[whole].substr(left)); error != 0) return error;
      ++whole;
    }
    parts = parts.subspan(whole);
  }
  return 0;
}
#endif

OpenedFile::OpenedFile(const std::string& path) : fd_(OpenForReading(path.c_str())) {
  if (fd_ < 0) error_ = errno;
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) CloseFd(fd_);
}

std::string ErrorText(int error) { return std::strerror(error); }

bool IsClosedPipe(int error) { return error == EPIPE; }

}  // namespace convert
