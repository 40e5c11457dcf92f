// The system calls the file streams make, one implementation per platform
// (FileCallsPosix.cpp, FileCallsWindows.cpp): descriptors, and which file
// one is. The same files define what FileStreams.h declares of the
// platform: the words for an error, and how text lines end.
#pragma once

#include <cstddef>
#include <optional>

#include "Streams.h"

namespace convert::calls {

// The most one read or write may ask for.
std::size_t LargestTransfer();
long Read(int fd, char* into, std::size_t room);
long Write(int fd, const char* from, std::size_t size);
// `path` is UTF-8, as the arguments are.
int OpenForReading(const char* path);
int Close(int fd);
// The regular file `fd` is, or nothing for a pipe, a terminal, a device.
std::optional<FileIdentity> RegularFileOf(int fd);
// What `fd` writes into, of any kind, where the system can say.
std::optional<FileIdentity> DestinationOf(int fd);

}  // namespace convert::calls
