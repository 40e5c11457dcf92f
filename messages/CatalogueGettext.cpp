// Linux: gettext's catalogue for the text domain "horvande".
#include <langinfo.h>
#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Messages.h"

namespace messages {
namespace {

constexpr const char* kDomain = "horvande";

// Whether `folder` holds a catalogue of this domain in some language.
bool HoldsCatalogue(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator language(folder, error), end; !error && language != end;
       language.increment(error)) {
    if (std::filesystem::is_regular_file(
            language->path() / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), error)) {
      return true;
    }
  }
  return false;
}

// The catalogues nearest the program: <prefix>/share/locale for a program in
// <prefix>/bin, installed anywhere, and the build folder's own, where a
// program built anywhere under <build> finds <build>/share/locale (a test
// in <build>/tests/<folder> as well). Otherwise the place the build was
// configured to install to.
std::string CatalogueFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return HORVANDE_LOCALEDIR;
  for (std::filesystem::path folder = program.parent_path(); folder.has_relative_path();
       folder = folder.parent_path()) {
    const std::filesystem::path catalogues = folder / "share" / "locale";
    if (HoldsCatalogue(catalogues)) return catalogues.string();
  }
  return HORVANDE_LOCALEDIR;
}

bool& UnicodeShown() {
  static bool shown = true;
  return shown;
}

}  // namespace

void UsePersonsLanguage() {
  std::setlocale(LC_ALL, "");
  UnicodeShown() = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  bindtextdomain(kDomain, CatalogueFolder().c_str());
}

bool ShowsUnicode() { return UnicodeShown(); }

std::string_view Translated(const char* message) { return dgettext(kDomain, message); }

std::string_view Language() {
  // gettext gives the catalogue's header for the empty message, or the
  // empty message itself when no catalogue is in use; the header names its
  // language.
  const std::string_view header = dgettext(kDomain, "");
  constexpr std::string_view kField = "\nLanguage: ";
  const std::size_t at = header.find(kField);
  if (at == std::string_view::npos) return "en";
  const std::string_view language = header.substr(at + kField.size());
  return language.substr(0, language.find('\n'));
}

}  // namespace messages
