// The page: the Japanese catalogue built in (CatalogueTable.py makes it
// from the same ja.po as Linux's and Windows'), shown when Japanese comes
// before English among the browser's languages. A page and its worker both
// have navigator.languages.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Messages.h"

namespace messages {
namespace {

struct CatalogueRow {
  const char* message;
  const char* translation;
};

#include "CatalogueTable.inc"

// 1 for Japanese, 0 for English: the first of the browser's languages that
// the page has, English when it has none of them.
// clang-format off
EM_JS(int, horvande_prefers_japanese, (), {
  var languages = (typeof navigator !== 'undefined' && navigator.languages) || [];
  for (var i = 0; i < languages.length; i++) {
    var primary = String(languages[i]).toLowerCase().split('-')[0];
    if (primary === 'ja') return 1;
    if (primary === 'en') return 0;
  }
  return 0;
});
// clang-format on

bool& Japanese() {
  static bool japanese = false;
  return japanese;
}

}  // namespace

void UsePersonsLanguage() { Japanese() = horvande_prefers_japanese() != 0; }

bool ShowsUnicode() { return true; }

std::string_view Language() { return Japanese() ? "ja" : "en"; }

std::string_view Translated(const char* message) {
  if (!Japanese()) return message;
  const auto* found = std::lower_bound(
      std::begin(kCatalogue), std::end(kCatalogue), message,
      [](const CatalogueRow& row, const char* m) { return std::strcmp(row.message, m) < 0; });
  if (found == std::end(kCatalogue) || std::strcmp(found->message, message) != 0) return message;
  return found->translation;
}

}  // namespace messages
