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

// The catalogues beside the program: <prefix>/share/locale for a program in
// <prefix>/bin, installed anywhere, and the build folder's own, where a
// program built in <build>/<folder> finds <build>/share/locale. Otherwise
// the place the build was configured to install to.
std::string CatalogueFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = program.parent_path().parent_path() / "share" / "locale";
    if (std::filesystem::is_directory(beside, error)) return beside.string();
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

}  // namespace messages
