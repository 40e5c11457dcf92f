// The program as a whole: what a screen reader reads through MSAA, the
// resources it carries, and its exit.
#include "WindowDriver.h"

namespace {

using namespace windowdriver;

// What a screen reader reads through MSAA from its own process: the name, or
// the description, of `window`'s client object (or its window object);
// "(none)" where there is no accessible object.
std::string AccessibleAnswer(HWND window, bool description, LONG id = OBJID_CLIENT) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(id), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return "(none)";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  const HRESULT result =
      description ? object->get_accDescription(self, &text) : object->get_accName(self, &text);
  object->Release();
  std::string answer = SUCCEEDED(result) && text != nullptr ? Narrow(text) : "";
  SysFreeString(text);
  return answer;
}

TEST(Window, ScreenReadersReadEveryNameAndDescription) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    Program program("JST-9");
    for (const auto& row : window::cases::kAccessibleTexts) {
      SCOPED_TRACE(row.control.empty() ? "the window" : std::string(row.control));
      HWND target = row.control.empty() ? program.Window() : program.Control(row.control);
      for (const LONG id : {OBJID_CLIENT, OBJID_WINDOW}) {
        SCOPED_TRACE(id == OBJID_CLIENT ? "client object" : "window object");
        EXPECT_EQ(AccessibleAnswer(target, false, id), row.name);
        if (!row.description.empty()) {
          EXPECT_EQ(AccessibleAnswer(target, true, id), row.description);
        }
      }
    }
  }
  CoUninitialize();
}

// The program's own resources: icon, manifest and version information.
TEST(Window, ProgramCarriesItsResources) {
  const char* program = std::getenv("HORVANDE_EXE");
  ASSERT_NE(program, nullptr) << "HORVANDE_EXE names the program";
  const std::wstring exe = Widen(program);
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  // The icon at every size from 16 to 256 pixels; 32 keeps its 16 colours.
  HRSRC icons = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(icons, nullptr);
  const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, icons)));
  constexpr std::size_t kHeader = 6;  // reserved, type, count
  constexpr std::size_t kEntry = 14;  // width, height, colours, … , id
  const int count = group[4] | (group[5] << 8);
  std::vector<std::pair<int, int>> sizes;  // side, colour count (0: more than 256)
  for (int i = 0; i < count; ++i) {
    const BYTE* entry = group + kHeader + i * kEntry;
    sizes.emplace_back(entry[0] == 0 ? 256 : entry[0], entry[2]);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{
                       {16, 0}, {20, 0}, {24, 0}, {32, 16}, {40, 0}, {48, 0}, {64, 0}, {256, 0}}));
  HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_NE(manifest, nullptr);
  const std::string text(static_cast<const char*>(LockResource(LoadResource(module, manifest))),
                         SizeofResource(module, manifest));
  for (const char* wanted : {"Microsoft.Windows.Common-Controls", "PerMonitorV2"}) {
    EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
  }
  FreeLibrary(module);

  DWORD ignored = 0;
  std::vector<char> version(GetFileVersionInfoSizeW(exe.c_str(), &ignored));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(
      GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
  // The same fields in the Japanese block and the English one.
  for (const wchar_t* block : {L"041104B0", L"040904B0"}) {
    SCOPED_TRACE(Narrow(block));
    const auto value = [&](const wchar_t* name) {
      wchar_t* text = nullptr;
      UINT length = 0;
      const std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
      if (!VerQueryValueW(version.data(), path.c_str(), reinterpret_cast<void**>(&text), &length)) {
        return std::string();
      }
      return Narrow(text);
    };
    EXPECT_EQ(value(L"ProductName"), "Horvande");
    EXPECT_EQ(value(L"ProductVersion"), HORVANDE_VERSION);
    EXPECT_EQ(value(L"FileVersion"), HORVANDE_VERSION);
    EXPECT_EQ(value(L"OriginalFilename"), "horvande.exe");
    EXPECT_NE(value(L"FileDescription"), "");
    EXPECT_NE(value(L"LegalCopyright").find("Horvande"), std::string::npos);
  }
}

TEST(Window, ClosingEndsWithExitCodeZero) {
  Program program("JST-9");
  PostMessageW(program.Window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(), 0u);
}

}  // namespace
