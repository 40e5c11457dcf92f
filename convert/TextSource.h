// The text of a stream as the filters read it: UTF-8, or any text that
// ASCII digits and dates read the same in. A stream that starts with a
// UTF-16 byte-order mark (what Notepad saves as "Unicode", what Windows
// PowerShell 5 writes with >) is UTF-16 and is given as UTF-8; one that
// looks like UTF-16 without its mark (a NUL on every other byte) is refused,
// since reading it byte by byte would turn each line into zeros. Inside
// text (Utf16Proof::kSure) both need more proof, and without it every byte
// passes as it came.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Streams.h"

namespace convert {

// Whether `start`, the first bytes of a stream, has a NUL on every other
// byte and none between them, as UTF-16 text has and no other text does.
// Needs `least` bytes to tell.
bool LooksLikeUtf16WithoutMark(std::string_view start, std::size_t least = 4);

// Whether `afterMark`, what follows a UTF-16 mark in the first read, can be
// UTF-16 text with values in it: no surrogate out of its pair, a character
// of ASCII among the first 32, and, where the stream `ended` within that
// read, an even number of bytes.
bool CanBeUtf16(std::string_view afterMark, bool little, bool ended);

// How sure the source must be that a stream is UTF-16 before it reads it
// so. Whole lines are read by the window's rule, which reads UTF-16's
// bytes as zeros: any sign of UTF-16 is enough there. Inside text every
// byte not picked is kept, so a guess on a few bytes must change nothing.
enum class Utf16Proof { kAnySign, kSure };

class TextSource final : public Source {
 public:
  explicit TextSource(Source& raw, Utf16Proof proof = Utf16Proof::kAnySign)
      : raw_(raw), proof_(proof) {}

  // UTF-16 given as UTF-8, a lone surrogate or a last odd byte as U+FFFD;
  // any other stream as it is. A refused stream reads as the error EILSEQ.
  ReadResult Read(char* into, std::size_t room) override;
  std::optional<FileIdentity> RegularFile() const override { return raw_.RegularFile(); }

  // Whether the stream was refused as UTF-16 without its byte-order mark.
  bool RefusedAsUtf16() const { return form_ == Form::kRefused; }

 private:
  enum class Form { kUnknown, kBytes, kUtf16Le, kUtf16Be, kRefused };

  std::size_t StartNeeds(std::string_view start, std::size_t size) const;
  ReadResult Sniff();
  ReadResult Given(char* into, std::size_t room);
  void Decode(bool atEnd);

  Source& raw_;
  Utf16Proof proof_;
  Form form_ = Form::kUnknown;
  std::string raw16_;    // UTF-16 bytes read, not yet decoded
  std::string decoded_;  // bytes ready to give (UTF-8, or the first read as it came)
  std::size_t givenAt_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

}  // namespace convert
