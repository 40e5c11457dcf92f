// What --help and --version print for `program`: the help one message for
// each paragraph and each option, as GNU tools word theirs; the version line
// as it stands, for scripts, and what a person may do with the program in
// the person's language.
#pragma once

#include <string>
#include <string_view>

namespace convert {

std::string HelpText(std::string_view program);
std::string VersionText(std::string_view program);

}  // namespace convert
