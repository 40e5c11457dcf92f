// The window's font chain against the font sets of the kinds of Windows
// the program meets, given as lists rather than read from this machine.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Text.h"
#include "WindowFont.h"

namespace {

TEST(WindowFont, ChainTakesTheFirstInstalledFace) {
  const struct {
    const char* machine;
    std::vector<std::wstring> installed;
    std::wstring face;
    BYTE charset;
  } kCases[] = {
      {"Japanese Windows: the designed face, under its Japanese name",
       {L"Arial", L"ＭＳ ゴシック", L"ＭＳ 明朝", L"Yu Gothic", L"Consolas"},
       L"ＭＳ 明朝",
       SHIFTJIS_CHARSET},
      {"another language, with the Japanese Supplemental Fonts",
       {L"Arial", L"MS Gothic", L"MS Mincho", L"Meiryo", L"Consolas"},
       L"MS Mincho",
       SHIFTJIS_CHARSET},
      {"another language, without them: the Japanese face every edition has",
       {L"Arial", L"Consolas", L"MS Gothic", L"MS PGothic", L"MS UI Gothic", L"Yu Gothic",
        L"Yu Gothic UI", L"Segoe UI"},
       L"MS Gothic",
       SHIFTJIS_CHARSET},
      {"Wine on Debian with fonts-ipafont-mincho",
       {L"Tahoma", L"IPAMincho", L"Wine Courier"},
       L"IPAMincho",
       SHIFTJIS_CHARSET},
      {"IPA Mincho listed under its Japanese name", {L"IPA明朝"}, L"IPA明朝", SHIFTJIS_CHARSET},
      {"names compare without regard to case", {L"ms mincho"}, L"MS Mincho", SHIFTJIS_CHARSET},
      {"a longer name is another face",
       {L"MS Mincho Light", L"Consolas"},
       L"Consolas",
       DEFAULT_CHARSET},
      {"no Japanese face at all", {L"Consolas", L"Arial"}, L"Consolas", DEFAULT_CHARSET},
      {"nothing listed", {}, L"Consolas", DEFAULT_CHARSET},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.machine);
    const win32::FontFace face = win32::FaceAmong(row.installed);
    EXPECT_EQ(win32::Narrow(face.name), win32::Narrow(row.face));
    EXPECT_EQ(face.charset, row.charset);
  }
}

// This machine's own list holds what the window uses: Wine on Debian has
// IPA Mincho under both its names, and neither an MS face nor Consolas.
TEST(WindowFont, ThisMachinesFacesHoldTheChosenOne) {
  const std::vector<std::wstring> installed = win32::InstalledFaces();
  EXPECT_EQ(installed, (std::vector<std::wstring>{L"IPAMincho", L"IPA明朝"})) << installed.size();
  const std::wstring chosen = win32::WindowFontFace();
  EXPECT_NE(std::find(installed.begin(), installed.end(), chosen), installed.end())
      << win32::Narrow(chosen);
}

}  // namespace
