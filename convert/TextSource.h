// The text of a stream as the filters read it: UTF-8, or any text that
// ASCII digits and dates read the same in. A stream that starts with a
// UTF-16 byte-order mark (what Notepad saves as "Unicode", what Windows
// PowerShell 5 writes with >) is UTF-16 and is given as UTF-8; one that
// looks like UTF-16 without its mark (a NUL on every other byte) is refused,
// since reading it byte by byte would turn each line into zeros.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Streams.h"

namespace convert {

// Whether `start`, the first bytes of a stream, has a NUL on every other
// byte and none between them, as UTF-16 text has and no other text does.
// Needs two characters' worth (4 bytes) to tell.
bool LooksLikeUtf16WithoutMark(std::string_view start);

class TextSource final : public Source {
 public:
  explicit TextSource(Source& raw) : raw_(raw) {}

  // UTF-16 given as UTF-8, a lone surrogate or a last odd byte as U+FFFD;
  // any other stream as it is. A refused stream reads as the error EILSEQ.
  ReadResult Read(char* into, std::size_t room) override;
  std::optional<FileIdentity> RegularFile() const override { return raw_.RegularFile(); }

  // Whether the stream was refused as UTF-16 without its byte-order mark.
  bool RefusedAsUtf16() const { return form_ == Form::kRefused; }

 private:
  enum class Form { kUnknown, kBytes, kUtf16Le, kUtf16Be, kRefused };

  ReadResult Sniff();
  ReadResult Given(char* into, std::size_t room);
  void Decode(bool atEnd);

  Source& raw_;
  Form form_ = Form::kUnknown;
  std::string raw16_;    // UTF-16 bytes read, not yet decoded
  std::string decoded_;  // bytes ready to give (UTF-8, or the first read as it came)
  std::size_t givenAt_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace convert
