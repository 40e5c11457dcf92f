#include "WindowFont.h"

#include <QStringList>

namespace ui {
namespace {

constexpr int kPixelSize = 13;

}  // namespace

QFont WindowFont() {
  QFont font;
  // The window's designed face first (under both of its names), then the
  // free IPA Mincho that the setup installs.
  font.setFamilies({QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho"),
                    QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")});
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(kPixelSize);
  // Full hinting rounds the digits' advance to whole pixels: 7 rather than 6.5.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace ui
