// Windows speaks UTF-16; the tool's own texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace messages {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace messages
