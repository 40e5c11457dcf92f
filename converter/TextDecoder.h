// The text of a stream as the filters read it: UTF-8, or any text that
// ASCII digits and dates read the same in. A stream that starts with a
// UTF-16 byte-order mark (what Notepad saves as "Unicode", what Windows
// PowerShell 5 writes with >) is UTF-16 and is given as UTF-8; one that
// looks like UTF-16 without its mark (a NUL on every other byte) is refused,
// since reading it byte by byte would turn each line into zeros. Inside
// text (Utf16Proof::kSure) both need more proof, and without it every byte
// passes as it came.
//
// The decoder is handed the stream's bytes as they come, in pieces of any
// size, and gives back its text as far as it can tell it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace convert {

// Whether `start`, the first bytes of a stream, has a NUL on every other
// byte and none between them, as UTF-16 text has and no other text does.
// Needs `least` bytes to tell.
bool LooksLikeUtf16WithoutMark(std::string_view start, std::size_t least = 4);

// Whether `afterMark`, what follows a UTF-16 mark at the stream's start,
// is UTF-16 text: no surrogate out of its pair among its first 32 units,
// and, where the stream `ended` there, an even number of bytes.
bool CanBeUtf16(std::string_view afterMark, bool little, bool ended);

// How sure the decoder must be that a stream is UTF-16 before it reads it
// so. Whole lines are read by the window's rule, which reads UTF-16's
// bytes as zeros: any sign of UTF-16 is enough there. Inside text every
// byte not picked is kept, so a guess on a few bytes must change nothing.
enum class Utf16Proof { kAnySign, kSure };

class TextDecoder {
 public:
  explicit TextDecoder(Utf16Proof proof = Utf16Proof::kAnySign) : proof_(proof) {}

  // The text of `bytes`, the stream's next: UTF-16 as UTF-8 (a lone
  // surrogate as U+FFFD), anything else as it is. The stream's first bytes
  // are held until there are enough to tell its form; a UTF-16 character
  // cut in two waits for its other half. The text given is valid until the
  // next call; it is `bytes` itself once the stream is known to be bytes.
  std::string_view Feed(std::string_view bytes);

  // The rest of the text, at the stream's end: what was held, and half a
  // character as U+FFFD.
  std::string_view Finish();

  // Whether the stream was refused as UTF-16 without its byte-order mark;
  // from then on it gives no text.
  bool RefusedAsUtf16() const { return form_ == Form::kRefused; }

  // Whether Feed now gives back the bytes it is handed, themselves.
  bool PassesBytes() const { return form_ == Form::kBytes; }

 private:
  enum class Form { kUnknown, kBytes, kUtf16Le, kUtf16Be, kRefused };

  std::size_t StartNeeds() const;
  std::string_view Decide(bool ended);
  void Decode(bool atEnd);

  Utf16Proof proof_;
  Form form_ = Form::kUnknown;
  std::string start_;    // the stream's first bytes, while its form is not yet known
  std::string raw16_;    // UTF-16 bytes not yet decoded: half a character
  std::string decoded_;  // the text given last
};

}  // namespace convert
