// Whether bytes are a whole zone file (TZif, RFC 8536), as the C library
// reads one: a file cut short or damaged leaves the library on UTC without
// a word, so a zone named on the command line is checked whole first.
#pragma once

#include <string_view>

namespace timerules {

// True when `bytes` are a TZif file of any version whose header, data
// blocks and, from version 2 on, footer are all there and agree with one
// another, with nothing after them.
bool IsCompleteZoneFile(std::string_view bytes);

}  // namespace timerules
