// What the stand-in UIAutomationCore.dll (FakeUiaCore.cpp) was asked.
#pragma once

#include <windows.h>

struct FakeUiaRecord {
  int calls = 0;  // notifications raised
  HWND hostWindow = nullptr;
  bool fromHostProvider = false;  // raised on the element it gave out
  int kind = -1;
  int processing = -1;
  wchar_t display[256] = {};
  unsigned displayLength = 0;
  wchar_t activity[64] = {};
  LONG references = 0;  // the element's references still held
};
