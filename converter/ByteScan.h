// Sixteen bytes of text looked at together, a bit for each: every byte
// scanner of the filters (line ends, a field's delimiter, runs of digits)
// is built on this. A log is mostly bytes that are only passed over, and a
// look at each one would be most of a filter's time.
//
// With SSE2 (every x86-64, and the page, whose build turns it into
// WebAssembly's SIMD) one instruction tests all sixteen; elsewhere eight at
// a time in a 64-bit word, or one at a time where the word's byte order is
// not the little-endian one those tricks assume. A test builds the word
// form natively with HORVANDE_PORTABLE_BYTE_SCAN.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && !defined(HORVANDE_PORTABLE_BYTE_SCAN)
#define HORVANDE_SSE2_BYTE_SCAN 1
#include <emmintrin.h>
#endif

namespace convert {

// Bytes looked for in block after block, made ready once rather than in
// each block: a field's delimiter and the line ends.
template <std::size_t N>
class ByteTargets {
 public:
  explicit ByteTargets(const std::array<char, N>& bytes) {
#if defined(HORVANDE_SSE2_BYTE_SCAN)
    for (std::size_t i = 0; i < N; ++i) repeated_[i] = _mm_set1_epi8(bytes[i]);
#else
    bytes_ = bytes;
#endif
  }

 private:
  friend class ByteBlock;
#if defined(HORVANDE_SSE2_BYTE_SCAN)
  __m128i repeated_[N];  // a plain array: __m128i's attributes do not pass into a template
#else
  std::array<char, N> bytes_;
#endif
};

class ByteBlock {
 public:
  static constexpr std::ptrdiff_t kSize = 16;

  // The kSize bytes from `at`.
  explicit ByteBlock(const char* at) {
#if defined(HORVANDE_SSE2_BYTE_SCAN)
    bytes_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
#else
    std::memcpy(bytes_, at, sizeof bytes_);
#endif
  }

  // Bit i set where byte i is `byte`.
  std::uint32_t Equal(char byte) const {
#if defined(HORVANDE_SSE2_BYTE_SCAN)
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes_, _mm_set1_epi8(byte))));
#else
    if constexpr (kWords) {
      return Gathered(ZeroBytes(Word(0) ^ Repeated(byte))) |
             Gathered(ZeroBytes(Word(1) ^ Repeated(byte))) << 8;
    }
    return EachByte([byte](char c) { return c == byte; });
#endif
  }

  // Bit i set where byte i is any of `bytes`.
  template <std::size_t N>
  std::uint32_t AnyOf(const std::array<char, N>& bytes) const {
#if defined(HORVANDE_SSE2_BYTE_SCAN)
    __m128i found = _mm_setzero_si128();
    for (const char byte : bytes)
      found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes_, _mm_set1_epi8(byte)));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
#else
    if constexpr (kWords) {
      std::uint64_t low = 0;
      std::uint64_t high = 0;
      for (const char byte : bytes) {
        low |= ZeroBytes(Word(0) ^ Repeated(byte));
        high |= ZeroBytes(Word(1) ^ Repeated(byte));
      }
      return Gathered(low) | Gathered(high) << 8;
    }
    std::uint32_t found = 0;
    for (const char byte : bytes) found |= Equal(byte);
    return found;
#endif
  }

  // Bit i set where byte i is any of `targets`.
  template <std::size_t N>
  std::uint32_t AnyOf(const ByteTargets<N>& targets) const {
#if defined(HORVANDE_SSE2_BYTE_SCAN)
    __m128i found = _mm_cmpeq_epi8(bytes_, targets.repeated_[0]);
    for (std::size_t i = 1; i < N; ++i) {
      found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes_, targets.repeated_[i]));
    }
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
#else
    return AnyOf(targets.bytes_);
#endif
  }

  // Bit i set where byte i, unsigned, is below `limit` (a control
  // character, below 0x20).
  std::uint32_t Below(unsigned char limit) const {
#if defined(HORVANDE_SSE2_BYTE_SCAN)
    // min(byte, limit - 1) is the byte itself where it is below the limit.
    const __m128i most = _mm_set1_epi8(static_cast<char>(limit - 1));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes_, most), bytes_)));
#else
    return EachByte([limit](char c) { return static_cast<unsigned char>(c) < limit; });
#endif
  }

  // Bit i set where byte i is an ASCII digit.
  std::uint32_t Digits() const {
#if defined(HORVANDE_SSE2_BYTE_SCAN)
    // Each byte less '0' is below 10 for a digit alone; with the sign bit
    // flipped, a signed comparison tests that.
    const __m128i shifted =
        _mm_xor_si128(_mm_sub_epi8(bytes_, _mm_set1_epi8('0')), _mm_set1_epi8(char(0x80)));
    return static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmplt_epi8(shifted, _mm_set1_epi8(char(0x80 + 10)))));
#else
    if constexpr (kWords) return Gathered(DigitBytes(Word(0))) | Gathered(DigitBytes(Word(1))) << 8;
    return EachByte([](char c) { return c >= '0' && c <= '9'; });
#endif
  }

 private:
#if defined(HORVANDE_SSE2_BYTE_SCAN)
  __m128i bytes_;
#else
  static constexpr bool kWords = std::endian::native == std::endian::little;

  std::uint64_t Word(int i) const {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes_ + std::ptrdiff_t{8} * i, sizeof word);
    return word;
  }

  static constexpr std::uint64_t Repeated(unsigned char c) {
    return std::uint64_t{0x0101010101010101} * c;
  }

  // The high bit of each byte of `word` that is zero, and no other: exact,
  // as the shorter test for "some byte is zero" is not.
  static constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    const std::uint64_t low7 = Repeated(0x7f);
    return ~(((word & low7) + low7) | word | low7);
  }

  // The high bit of each byte of `word` that is an ASCII digit: its bits
  // less '0' are 0 to 9 in the low seven, and nothing in the eighth.
  static constexpr std::uint64_t DigitBytes(std::uint64_t word) {
    const std::uint64_t less = word ^ Repeated('0');
    const std::uint64_t low7 = Repeated(0x7f);
    return ~(((less & low7) + Repeated(0x80 - 10)) | less) & Repeated(0x80);
  }

  // Byte i's high bit as bit i.
  static constexpr std::uint32_t Gathered(std::uint64_t highBits) {
    return static_cast<std::uint32_t>(((highBits >> 7) * std::uint64_t{0x0102040810204080}) >> 56);
  }

  template <typename Test>
  std::uint32_t EachByte(Test test) const {
    std::uint32_t bits = 0;
    for (int i = 0; i < kSize; ++i) bits |= (test(bytes_[i]) ? 1U : 0U) << i;
    return bits;
  }

  char bytes_[kSize];
#endif
};

}  // namespace convert
