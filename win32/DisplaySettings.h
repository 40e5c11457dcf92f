// The user's display settings that the window follows, behind a seam so
// that tests can set them: Windows' own answer is not always there to set
// (Wine reports high contrast as off, whatever is asked of it).
#pragma once

namespace win32 {

class DisplaySettings {
 public:
  virtual ~DisplaySettings() = default;
  // True while the user has high contrast on.
  virtual bool HighContrast() const = 0;
};

// Windows' own settings.
const DisplaySettings& SystemDisplaySettings();

}  // namespace win32
