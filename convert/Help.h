// What --help and --version print for `program`: the help one message for
// each paragraph and each option, as GNU tools word theirs; the version line
// as it stands, for scripts, and what a person may do with the program in
// the person's language.
#pragma once

#include <string>
#include <string_view>

namespace convert {

// What the platform the program runs on does differently, as the help
// must say it.
struct HelpPlatform {
  bool zonesHaveNames = true;  // --tz takes zone names and zone files
  bool crLfLines = false;      // output lines end in CR LF (Windows)
};

std::string HelpText(std::string_view program, const HelpPlatform& platform);
std::string VersionText(std::string_view program);

}  // namespace convert
