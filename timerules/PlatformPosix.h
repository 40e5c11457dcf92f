// The platform seam on POSIX systems, for tests that need it pointed at a
// system zone of their choosing.
#pragma once

#include <memory>
#include <string>

#include "Platform.h"

namespace timerules {

// The machine's own platform, taking the system zone from `systemZoneFile`
// (a TZif file) whenever TZ names no installed zone. HostPlatform() is this
// with /etc/localtime.
std::unique_ptr<Platform> MakePosixPlatform(std::string systemZoneFile);

}  // namespace timerules
