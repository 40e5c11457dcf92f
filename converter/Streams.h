// Where horvande-convert reads and writes: byte streams that report their
// errors, so that no failed read or write can pass as success. The program
// runs on file descriptors (FileStreams.h); tests and the fuzz target hand
// it streams in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace convert {

// What one read gave: `size` bytes, or, when `size` is 0, the end of the
// input (`error` 0) or a failure (`error` an errno value).
struct ReadResult {
  std::size_t size = 0;
  int error = 0;
};

// Which regular file a stream reads or writes: the same file, however it
// was opened, has the same identity.
struct FileIdentity {
  // The file system's; nothing where the system cannot say (Wine, for a
  // handle it inherited from Unix, reports no volume).
  std::optional<std::uint64_t> device;
  std::uint64_t file = 0;      // the file's number on it (an inode, a file ID)
  std::uint64_t fileHigh = 0;  // the rest of a 128-bit file ID
};

// Whether the two are one file: the same number, on the same file system
// where both are known.
inline bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.file != b.file || a.fileHigh != b.fileHigh) return false;
  return !a.device || !b.device || *a.device == *b.device;
}

class Source {
 public:
  virtual ~Source() = default;
  // Reads at most `room` bytes into `into`. May return fewer than are
  // still to come: a pipe returns what is waiting, and the caller takes a
  // short read as the moment to pass its output on.
  virtual ReadResult Read(char* into, std::size_t room) = 0;
  // The regular file read, or nothing for a pipe, a terminal, a device.
  virtual std::optional<FileIdentity> RegularFile() const { return std::nullopt; }
};

class Sink {
 public:
  virtual ~Sink() = default;
  // Writes all of `bytes`; returns 0, or the errno value of the failure.
  virtual int Write(std::string_view bytes) = 0;
  // The regular file written, or nothing for a pipe, a terminal, a device.
  virtual std::optional<FileIdentity> RegularFile() const { return std::nullopt; }
  // What it writes into, of any kind: a file, a pipe, a terminal. Two sinks
  // with the same destination show their writes as one stream. Nothing
  // where the system cannot say.
  virtual std::optional<FileIdentity> Destination() const { return std::nullopt; }
};

// Whether two sinks write into the same place, so that what each writes
// shows in the order it was written.
inline bool SameDestination(const Sink& a, const Sink& b) {
  const std::optional<FileIdentity> first = a.Destination();
  const std::optional<FileIdentity> second = b.Destination();
  return first && second && SameFile(*first, *second);
}

}  // namespace convert
