// Text as a JSON string, for what the page's C++ hands its JavaScript as
// JSON: quotes and backslashes escaped, control characters as \u00XX, the
// rest (UTF-8 included) as it is.
#pragma once

#include <string>
#include <string_view>

namespace web {

inline std::string JsonText(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[byte >> 4];
      json += kHex[byte & 15];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

}  // namespace web
