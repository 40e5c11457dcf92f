#include "TextDecoder.h"

#include <algorithm>
#include <cstdint>

namespace convert {
namespace {

// What LooksLikeUtf16WithoutMark looks at: enough to be sure, little
// enough that a binary file's stray pattern further on does not count.
constexpr std::size_t kLookedAt = 64;
// What CanBeUtf16 looks at after a mark: kLookedAt bytes, and the unit after
// them, which pairs a high surrogate at their end.
constexpr std::size_t kMarkWindow = kLookedAt + 2;
constexpr std::size_t kLeastToTell = 4;
// Eight characters: "5\0" "6\0" "7\0" is three digits and three NULs as
// likely as it is UTF-16.
constexpr std::size_t kLeastToBeSure = 16;
constexpr char32_t kReplacement = 0xfffd;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

void AppendUtf8(std::string& out, char32_t c) {
  const auto byte = [&](unsigned bits) { out += static_cast<char>(bits); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xc0 | (c >> 6));
    byte(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    byte(0xe0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3f));
    byte(0x80 | (c & 0x3f));
  } else {
    byte(0xf0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3f));
    byte(0x80 | ((c >> 6) & 0x3f));
    byte(0x80 | (c & 0x3f));
  }
}

}  // namespace

bool LooksLikeUtf16WithoutMark(std::string_view start, std::size_t least) {
  // Every byte looked at counts, an odd last one too: the stream's verdict
  // must not hang on whether a read ended after it.
  start = start.substr(0, std::min(start.size(), kLookedAt));
  if (start.size() < std::max(least, kLeastToTell)) return false;
  const auto pattern = [&](std::size_t nulAt) {
    for (std::size_t i = 0; i < start.size(); ++i) {
      if ((start[i] == '\0') != (i % 2 == nulAt)) return false;
    }
    return true;
  };
  return pattern(1) || pattern(0);  // little-endian, big-endian
}

bool CanBeUtf16(std::string_view afterMark, bool little, bool ended) {
  // A stream that ends on half a unit was no UTF-16, where it ends within
  // what is looked at: past that, a stream read in pieces was told before
  // its end came.
  if (ended && afterMark.size() % 2 != 0 && afterMark.size() < kMarkWindow) return false;
  const std::size_t units = afterMark.size() / 2;
  const auto unitAt = [&](std::size_t i) -> char32_t {
    const auto first = static_cast<unsigned char>(afterMark[2 * i]);
    const auto second = static_cast<unsigned char>(afterMark[2 * i + 1]);
    return little ? (second << 8 | first) : (first << 8 | second);
  };
  // A mark is a stream's own word for what it is: valid UTF-16 after it is
  // UTF-16, whatever its first characters (a Japanese title, as Notepad
  // saves it). Only a surrogate out of its pair says the two bytes were no
  // mark.
  const std::size_t looked = std::min(units, kLookedAt / 2);
  for (std::size_t i = 0; i < looked; ++i) {
    const char32_t unit = unitAt(i);
    if (IsLowSurrogate(unit)) return false;
    if (!IsHighSurrogate(unit)) continue;
    if (i + 1 == units) return !ended && afterMark.size() % 2 == 0;  // its pair may come next
    if (!IsLowSurrogate(unitAt(++i))) return false;
  }
  return true;
}

std::string_view TextDecoder::Feed(std::string_view bytes) {
  switch (form_) {
    case Form::kBytes:
      return bytes;
    case Form::kRefused:
      return {};
    case Form::kUtf16Le:
    case Form::kUtf16Be:
      raw16_.append(bytes);
      Decode(false);
      return decoded_;
    case Form::kUnknown:
      break;
  }
  start_.append(bytes);
  if (start_.size() < StartNeeds()) return {};
  return Decide(false);
}

std::string_view TextDecoder::Finish() {
  switch (form_) {
    case Form::kUnknown:
      return Decide(true);
    case Form::kUtf16Le:
    case Form::kUtf16Be:
      Decode(true);
      return decoded_;
    case Form::kBytes:
    case Form::kRefused:
      break;
  }
  return {};
}

// How many bytes the start of a stream needs before it can be told: a
// mark's two bytes, and, where the decoder must be sure, what CanBeUtf16
// looks at after one; or, while the bytes so far have a NUL on every other
// byte, all that LooksLikeUtf16WithoutMark looks at, however the stream's
// first pieces came (a pipe may give one byte first). Waiting for them holds back
// only a stream that starts as UTF-16 does: typed text and logs decide at
// their second byte at the latest.
std::size_t TextDecoder::StartNeeds() const {
  const std::string_view start = start_;
  const std::size_t size = start.size();
  if (size == 0) return 1;
  const bool sure = proof_ == Utf16Proof::kSure;
  if (start[0] == '\xff' || start[0] == '\xfe') {
    if (size < 2) return 2;
    const bool marked =
        (start[0] == '\xff' && start[1] == '\xfe') || (start[0] == '\xfe' && start[1] == '\xff');
    if (marked) return sure ? 2 + kMarkWindow : 2;
  }
  // The verdict is told from the same bytes however the stream arrives: all
  // that LooksLikeUtf16WithoutMark looks at, or the whole stream where it is
  // shorter. A stream whose 20th byte breaks the pattern is no UTF-16, even
  // where its first 16 bytes came in a read of their own.
  if (size >= kLookedAt) return 0;
  const auto nulsAt = [&](std::size_t parity) {
    for (std::size_t i = 0; i < size; ++i) {
      if ((start[i] == '\0') != (i % 2 == parity)) return false;
    }
    return true;
  };
  return nulsAt(0) || nulsAt(1) ? kLookedAt : 0;
}

// Tells the stream's form from its start, which `ended` there or not, and
// gives the start's text.
std::string_view TextDecoder::Decide(bool ended) {
  const std::string_view start = start_;
  const bool sure = proof_ == Utf16Proof::kSure;
  const bool marked = start.starts_with("\xff\xfe") || start.starts_with("\xfe\xff");
  const bool little = start.starts_with("\xff");
  if (marked && (!sure || CanBeUtf16(start.substr(2), little, ended))) {
    form_ = little ? Form::kUtf16Le : Form::kUtf16Be;
    raw16_ = start.substr(2);
    start_.clear();
    Decode(ended);
    return decoded_;
  }
  if (!marked && LooksLikeUtf16WithoutMark(start, sure ? kLeastToBeSure : kLeastToTell)) {
    form_ = Form::kRefused;
    start_.clear();
    return {};
  }
  form_ = Form::kBytes;
  decoded_ = std::move(start_);
  start_.clear();
  return decoded_;
}

// Decodes what of raw16_ is whole characters into decoded_, in place of
// what it held; at the end, half a character too.
void TextDecoder::Decode(bool atEnd) {
  decoded_.clear();
  const bool little = form_ == Form::kUtf16Le;
  const auto unitAt = [&](std::size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(raw16_[at]);
    const auto second = static_cast<unsigned char>(raw16_[at + 1]);
    return little ? (second << 8 | first) : (first << 8 | second);
  };
  std::size_t at = 0;
  while (raw16_.size() - at >= 2) {
    const char32_t unit = unitAt(at);
    if (IsHighSurrogate(unit)) {
      if (raw16_.size() - at < 4) {
        if (!atEnd) break;  // its other half may be in the next read
        AppendUtf8(decoded_, kReplacement);
        at += 2;
        continue;
      }
      const char32_t low = unitAt(at + 2);
      if (IsLowSurrogate(low)) {
        AppendUtf8(decoded_, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
        at += 4;
      } else {
        AppendUtf8(decoded_, kReplacement);
        at += 2;
      }
      continue;
    }
    AppendUtf8(decoded_, IsLowSurrogate(unit) ? kReplacement : unit);
    at += 2;
  }
  raw16_.erase(0, at);
  if (atEnd && !raw16_.empty()) {
    AppendUtf8(decoded_, kReplacement);  // half a character at the end
    raw16_.clear();
  }
}

}  // namespace convert
