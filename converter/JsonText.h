// Text as a JSON string, for what the page's C++ hands its JavaScript as
// JSON and for the dates --json writes into lines of JSON: quotes and
// backslashes escaped, control characters as \u00XX, the rest (UTF-8
// included) as it is.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace convert {

// `text` as a JSON string, at the end of `json`. The runs between the
// characters that need escaping are appended whole: the page builds its
// texts while it starts, in an engine that may still be interpreting the
// module, where a call a character cost WebKit milliseconds.
inline void AppendJsonText(std::string& json, std::string_view text) {
  json += '"';
  // A date, as most are, needs no escape: appended whole.
  const auto plain = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != '"' && byte != '\\';
  };
  if (std::all_of(text.begin(), text.end(), plain)) {
    json.append(text);
    json += '"';
    return;
  }
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    json.append(text, run, i - run);
    if (byte < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
      json.append(escape, sizeof escape);
    } else {
      const char escape[] = {'\\', text[i]};
      json.append(escape, sizeof escape);
    }
    run = i + 1;
  }
  json.append(text, run);
  json += '"';
}

inline std::string JsonText(std::string_view text) {
  std::string json;
  json.reserve(text.size() + 2);
  AppendJsonText(json, text);
  return json;
}

}  // namespace convert
