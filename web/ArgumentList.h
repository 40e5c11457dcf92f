// The page's options cross to the C++ one a line, as the command line's
// arguments; both the page's check and the worker's run read them so.
#pragma once

#include <string_view>
#include <vector>

namespace web {

// `arguments`, one a line, as a list of words pointing into it.
inline std::vector<std::string_view> ArgumentList(std::string_view arguments) {
  std::vector<std::string_view> list;
  for (std::string_view rest = arguments; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    list.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return list;
}

}  // namespace web
