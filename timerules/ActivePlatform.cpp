/*
 * Routes platform lookups through one replaceable process-wide pointer.
 */
#include "Platform.h"

namespace timerules {
namespace {

// Not owned; null selects the host platform.
Platform* g_active = nullptr;

}  // namespace

Platform& ActivePlatform() { return g_active != nullptr ? *g_active : HostPlatform(); }

void UsePlatform(Platform& platform) { g_active = &platform; }

}  // namespace timerules
