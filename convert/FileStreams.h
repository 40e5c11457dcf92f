// Streams on file descriptors, read and written with the system's own calls
// (no C library buffer in between, so a short read is seen as such).
#pragma once

#include <optional>
#include <string>

#include "Streams.h"

namespace convert {

class FileSource final : public Source {
 public:
  explicit FileSource(int fd) : fd_(fd) {}
  ReadResult Read(char* into, std::size_t room) override;
  std::optional<FileIdentity> RegularFile() const override;

 private:
  int fd_;
};

class FileSink final : public Sink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  int Write(std::string_view bytes) override;
  std::optional<FileIdentity> RegularFile() const override;
  std::optional<FileIdentity> Destination() const override;

 private:
  int fd_;
};

// A file opened for reading (binary on Windows), closed when it goes.
class OpenedFile {
 public:
  // Opens `path`; on failure, Fd() is -1 and Error() says why.
  explicit OpenedFile(const std::string& path);
  ~OpenedFile();
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  int Fd() const { return fd_; }
  int Error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

// The text of an errno value, as strerror gives it ("No space left on device").
std::string ErrorText(int error);

// Whether the standard output's lines end in CR LF: on Windows the C
// runtime writes text so, turning each LF into CR LF.
bool OutputLinesEndInCrLf();

// From now on, the standard output takes bytes as they are given: on
// Windows, no LF becomes CR LF, so that a CR LF in the input stays one.
void KeepOutputBytes();

// Whether `error` is the one a write to a pipe whose reader has gone gives.
bool IsClosedPipe(int error);

}  // namespace convert
