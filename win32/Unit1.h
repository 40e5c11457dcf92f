// The tool's one window on Windows' own controls (EDIT, BUTTON, STATIC and
// comctl32's tooltip). The layout comes from the shared table (Layout.h)
// and the commands from window::Form; this class binds the two. Its parts
// are defined by concern: the window, its controls and its procedure
// (Unit1.cpp), the value field (ValueField.cpp), icons (Icons.cpp), colours
// (Colours.cpp) and the drawn labels (LabelDrawing.cpp).
#pragma once

#include <windows.h>
// clang-format off
#include <commctrl.h>  // needs windows.h first
// clang-format on

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Announcer.h"
#include "DisplaySettings.h"
#include "Form.h"
#include "Layout.h"

namespace win32 {

class TForm1 final : public window::Form<HWND__> {
 public:
  // Creates the window, hidden, at its designed place and size. It follows
  // `settings` (high contrast) as they change, and has its answers said
  // through `announcer`.
  explicit TForm1(HINSTANCE instance, const DisplaySettings& settings = SystemDisplaySettings(),
                  const Announcer& announcer = SystemAnnouncer());
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return window_; }

  // Gives the window the keys a dialog takes (Tab, Shift+Tab, the arrows
  // between buttons); true when it took `message`.
  bool TakeDialogKey(MSG& message);

  // The value field's key-down handler. The sender and shift state are
  // ignored.
  void Edit1KeyDown(HWND sender, WPARAM key, UINT shift);

 protected:
  std::string Text(window::Field field) const override;
  void SetText(window::Field field, const std::string& text) override;
  bool Transcribing() const override;
  void ShowControl(std::string_view name, bool shown) override;
  void Announce(const window::Announcement& announcement) override;

 private:
  // Each subclass of a control is this program's one subclass of it.
  static constexpr UINT_PTR kSubclassId = 1;
  static constexpr std::string_view kValueFieldName = window::FieldControl(window::Field::kValue);

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ValueFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR form);
  static LRESULT CALLBACK AccessibleTextProc(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR design);
  static LRESULT CALLBACK SwitchProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR form);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(int id, int code, HWND control);
  HBRUSH OnControlColour(HDC dc, HWND control);
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void OnDisplaySettingsChanged();
  void LoadIcons();
  void DrawLabel(const DRAWITEMSTRUCT& item) const;

  void CreateControls(HINSTANCE instance);
  void AddHints();
  TOOLINFOW WindowHint() const;
  void FitToDpi();
  int Scale(int pixels) const;
  HWND Control(std::string_view name) const;
  HWND FieldControl(window::Field field) const;
  const ControlLayout* LayoutOf(HWND control) const;

  const DisplaySettings& settings_;
  const Announcer& announcer_;
  bool highContrast_ = false;
  HINSTANCE instance_;
  HWND window_ = nullptr;
  HICON bigIcon_ = nullptr;    // the task bar's and Alt+Tab's
  HICON smallIcon_ = nullptr;  // the caption's
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::vector<HWND> controls_;  // parallel to kControls
  HFONT font_ = nullptr;
  HWND hints_ = nullptr;
  std::map<long, HBRUSH> fieldBrushes_;
  HWND lastFocus_ = nullptr;
};

}  // namespace win32
