// Windows: messages on a console are its own characters (UTF-16), whatever
// the console's code page: written through the console sink, and by the
// program itself, started on this test's console with a Japanese argument
// that its message quotes back. Read back from the console's screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "ConsoleSink.h"
#include "WideText.h"

namespace {

// A console of this process's own, cleared, in the ANSI code page Windows
// consoles start in, which cannot show Japanese as bytes.
class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    SetConsoleOutputCP(437);
    screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(screen_, INVALID_HANDLE_VALUE);
  }
  void TearDown() override {
    CloseHandle(screen_);
    FreeConsole();
  }

  // Everything on the screen up to the cursor, lines joined by line feeds
  // and their trailing blanks dropped.
  std::wstring Shown() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen_, &info);
    std::wstring text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
      std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(screen_, line.data(), info.dwSize.X, COORD{0, row}, &read);
      line.resize(read);
      line.erase(line.find_last_not_of(L' ') + 1);
      text += line + L"\n";
    }
    return text;
  }

  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

TEST_F(Console, TheSinkWritesCharactersCutBetweenWrites) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(screen_), _O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(convert::IsConsole(fd));
  {
    convert::ConsoleSink sink(fd);
    const std::string text = "'２００１年': 日時ではありません\r\n";
    // Each write ends inside a character: 年 is three bytes, cut after one.
    const std::size_t cut = text.find("年") + 1;
    EXPECT_EQ(sink.Write(text.substr(0, cut)), 0);
    EXPECT_EQ(sink.Write(text.substr(cut, 2)), 0);
    EXPECT_EQ(sink.Write(text.substr(cut + 2)), 0);
  }
  EXPECT_NE(Shown().find(L"'２００１年': 日時ではありません\n"), std::wstring::npos)
      << messages::Narrow(Shown());
  screen_ = INVALID_HANDLE_VALUE;  // the descriptor owns it now
}

TEST_F(Console, TheProgramQuotesAJapaneseArgumentBack) {
  const char* program = std::getenv("HORVANDE_CONVERT_EXE");
  ASSERT_NE(program, nullptr);
  std::wstring command = L"horvande-convert.exe --to-value ２００１年";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(messages::Widen(program).c_str(), command.data(), nullptr, nullptr,
                             FALSE, 0, nullptr, nullptr, &startup, &process));
  WaitForSingleObject(process.hProcess, 30000);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(status, 1U);
  // In the language the test runs in (LANG, which Wine reads).
  const std::wstring expected = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE
                                    ? L"horvande-convert: '２００１年': 日時ではありません"
                                    : L"horvande-convert: '２００１年': not a date and time";
  EXPECT_NE(Shown().find(expected), std::wstring::npos) << messages::Narrow(Shown());
}

}  // namespace
