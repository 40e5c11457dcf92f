/*
 * Moves bytes through the platform's calls, reporting failures as errno values with 0 for success.
 * A read makes do with what one call gives, while a write loops until all bytes are out; both
 * repeat a call that a signal interrupted. OpenedFile closes its descriptor, whereas FileSource
 * and FileSink leave theirs open.
 */
#include "FileStreams.h"

#include <algorithm>
#include <cerrno>

#include "FileCalls.h"

namespace convert {

ReadResult FileSource::Read(char* into, std::size_t room) {
  room = std::min(room, calls::LargestTransfer());
  for (;;) {
    const long got = calls::Read(fd_, into, room);
    if (got >= 0) return {static_cast<std::size_t>(got), 0};
    if (errno != EINTR) return {0, errno};
  }
}

std::optional<FileIdentity> FileSource::RegularFile() const { return calls::RegularFileOf(fd_); }

std::optional<FileIdentity> FileSink::RegularFile() const { return calls::RegularFileOf(fd_); }
std::optional<FileIdentity> FileSink::Destination() const { return calls::DestinationOf(fd_); }

int FileSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const long put =
        calls::Write(fd_, bytes.data(), std::min(bytes.size(), calls::LargestTransfer()));
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A device that takes nothing and says nothing is full all the same.
    if (put == 0) return ENOSPC;
    // A call may take less than offered: after 4 of 10 bytes, the next pass offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

OpenedFile::OpenedFile(const std::string& path) : fd_(calls::OpenForReading(path.c_str())) {
  if (fd_ < 0) error_ = errno;
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) calls::Close(fd_);
}

bool IsClosedPipe(int error) { return error == EPIPE; }

}  // namespace convert
