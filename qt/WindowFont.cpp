#include "WindowFont.h"

#include <QStringList>

#include "Layout.h"

namespace ui {

QFont WindowFont() {
  QFont font;
  // The layout's faces in its order: on Linux the free IPA Mincho, which the
  // setup installs.
  QStringList faces;
  for (const char* face : kFontFaces) faces << QString::fromUtf8(face);
  font.setFamilies(faces);
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(kFontPixelHeight);
  // Full hinting rounds the digits' advance to whole pixels: 7 rather than 6.5.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace ui
