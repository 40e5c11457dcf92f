// The zone the filter fuzz targets convert in: one with daylight saving, so
// that the repeated and the skipped hour come up, set once for the run.
#pragma once

#include "Platform.h"
#include "Zone.h"

namespace fuzzing {

inline void UseFilterZoneOnce() {
  static const bool loaded = [] {
    timerules::ActivePlatform().SetTzVariable("EST5EDT");
    timerules::LoadZoneSettings();
    return true;
  }();
  (void)loaded;
}

}  // namespace fuzzing
