/*
 * Answers whether high contrast is on by asking Windows afresh at each call.
 */
#include "DisplaySettings.h"

#include <windows.h>

namespace win32 {
namespace {

class SystemSettings final : public DisplaySettings {
 public:
  bool HighContrast() const override {
    HIGHCONTRASTW contrast{};
    // The query fails unless cbSize holds the structure's size; a failed query counts as off.
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) != FALSE &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  }
};

}  // namespace

const DisplaySettings& SystemDisplaySettings() {
  static const SystemSettings settings;
  return settings;
}

}  // namespace win32
