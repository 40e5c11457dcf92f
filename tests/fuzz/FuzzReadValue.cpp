// ReadValue on arbitrary bytes against the C library's strtoll, clamped to
// 32 bits: the two must agree on every text.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ValueText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // strtoll stops at the first NUL, as ReadValue stops at any non-digit.
  const long long wide = std::strtoll(text.c_str(), nullptr, 10);
  const auto expected =
      static_cast<std::int32_t>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
  if (valuetext::ReadValue(text) != expected) std::abort();
  if (valuetext::ReadValue(valuetext::WriteValue(expected)) != expected) std::abort();
  return 0;
}
