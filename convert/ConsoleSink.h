// Windows: standard output or error that is a console, written as UTF-16
// (WriteConsoleW), so that Japanese shows whatever the console's code page.
// Into a file or a pipe the same streams are UTF-8 (FileSink).
#pragma once

#include <string>

#include "Streams.h"

namespace convert {

// Whether the descriptor `fd` is a console.
bool IsConsole(int fd);

class ConsoleSink final : public Sink {
 public:
  explicit ConsoleSink(int fd);
  ~ConsoleSink() override;
  ConsoleSink(const ConsoleSink&) = delete;
  ConsoleSink& operator=(const ConsoleSink&) = delete;

  // Writes `bytes`, UTF-8, up to its last whole character; the rest waits
  // for the next write, as a buffer may end inside a character.
  int Write(std::string_view bytes) override;
  std::optional<FileIdentity> RegularFile() const override { return std::nullopt; }
  // A process has one console: standard output and error in it are one.
  std::optional<FileIdentity> Destination() const override {
    return FileIdentity{std::nullopt, ~std::uint64_t{0}, ~std::uint64_t{0}};
  }

 private:
  int WriteWhole(std::string_view utf8);

  void* console_;
  std::string pending_;  // the start of a character cut off by the last write
};

}  // namespace convert
