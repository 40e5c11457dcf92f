// Pixels from the screen or a device context, for tests that check what a
// window shows as a person sees it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

// A picture of pixels, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  bool Dark(int x, int y) const {
    const COLORREF pixel = pixels[static_cast<std::size_t>(y) * width + x];
    return (GetRValue(pixel) * 30 + GetGValue(pixel) * 59 + GetBValue(pixel) * 11) / 100 < 100;
  }
  // How many dark pixels each column of `band` has.
  std::vector<int> InkColumns(const RECT& band) const {
    std::vector<int> ink;
    for (int x = band.left; x < band.right; ++x) {
      int dark = 0;
      for (int y = band.top; y < band.bottom; ++y) dark += Dark(x, y) ? 1 : 0;
      ink.push_back(dark);
    }
    return ink;
  }
  int Ink(const RECT& band) const {
    int dark = 0;
    for (const int column : InkColumns(band)) dark += column;
    return dark;
  }
};

// Copies `width` x `height` pixels from `source` at (x, y).
inline Picture Copy(HDC source, int x, int y, int width, int height) {
  HDC memory = CreateCompatibleDC(source);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
  Picture picture{width, height, {}};
  const auto* raw = static_cast<const DWORD*>(bits);
  for (int i = 0; i < width * height; ++i) {
    // Blue in the low byte.
    picture.pixels.push_back(RGB((raw[i] >> 16) & 0xff, (raw[i] >> 8) & 0xff, raw[i] & 0xff));
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return picture;
}

// The window's client area as the screen shows it.
inline Picture Screenshot(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  HDC screen = GetDC(nullptr);
  Picture picture =
      Copy(screen, client.left, client.top, client.right - client.left, client.bottom - client.top);
  ReleaseDC(nullptr, screen);
  return picture;
}
