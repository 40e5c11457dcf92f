// Windows: the program's own string table, one block of it in Japanese and
// one in English, made from the same catalogue as Linux's (StringTable.py).
// String n of the English block is a message as the code writes it, string
// n of the other block its translation.
#include <windows.h>

#include <array>
#include <unordered_map>

#include "Messages.h"
#include "WideText.h"

namespace messages {
namespace {

// A string-table resource holds 16 strings, each its length in UTF-16 units
// and then the units; an unused place has length 0.
constexpr std::size_t kStringsPerBlock = 16;
using Block = std::array<std::wstring_view, kStringsPerBlock>;

// Block `number` (from 1) in `language`; false when there is none.
bool ReadBlock(WORD number, LANGID language, Block& block) {
  HMODULE program = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceExW(program, RT_STRING, MAKEINTRESOURCEW(number), language);
  if (found == nullptr) return false;
  const auto* units = static_cast<const wchar_t*>(LockResource(LoadResource(program, found)));
  const DWORD size = SizeofResource(program, found) / sizeof(wchar_t);
  if (units == nullptr) return false;
  DWORD at = 0;
  for (std::wstring_view& text : block) {
    if (at >= size) return false;
    const DWORD length = units[at++];
    if (length > size - at) return false;
    text = std::wstring_view(units + at, length);
    at += length;
  }
  return true;
}

// Japanese for a Japanese display language, English for any other.
LANGID CatalogueLanguage() {
  if (PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE) {
    return MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN);
  }
  return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

std::unordered_map<std::string, std::string>& Catalogue() {
  static std::unordered_map<std::string, std::string> catalogue;
  return catalogue;
}

// The language of the catalogue UsePersonsLanguage read; English before.
LANGID& LanguageInUse() {
  static LANGID language = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  return language;
}

}  // namespace

bool ShowsUnicode() { return true; }

std::string_view Language() {
  return PRIMARYLANGID(LanguageInUse()) == LANG_JAPANESE ? "ja" : "en";
}

void UsePersonsLanguage() {
  const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  const LANGID language = CatalogueLanguage();
  LanguageInUse() = language;
  Catalogue().clear();
  Block written;
  Block shown;
  for (WORD number = 1; ReadBlock(number, english, written); ++number) {
    if (!ReadBlock(number, language, shown)) shown = written;
    for (std::size_t i = 0; i < kStringsPerBlock; ++i) {
      if (written[i].empty()) continue;
      const std::wstring_view text = shown[i].empty() ? written[i] : shown[i];
      Catalogue().insert_or_assign(Narrow(written[i]), Narrow(text));
    }
  }
}

std::string_view Translated(const char* message) {
  const auto found = Catalogue().find(message);
  if (found == Catalogue().end()) return message;
  return found->second;
}

}  // namespace messages
