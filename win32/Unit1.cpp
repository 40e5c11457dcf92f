#include "Unit1.h"

#include <imm.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "AccessibleText.h"
#include "Colours.h"
#include "HandlerGuard.h"
#include "Icons.h"
#include "IncomingText.h"
#include "Messages.h"
#include "Text.h"
#include "WindowFont.h"

namespace win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
// Fixed size: a caption, a system menu and a minimize box, no sizing frame.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = 0;

struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassOf(const ControlLayout& design) {
  switch (design.kind) {
    case ControlKind::kEdit:
      return {WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL | (design.readOnly ? ES_READONLY : 0U),
              WS_EX_CLIENTEDGE};
    case ControlKind::kButton:
      return {WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::kCheckBox:
      return {WC_BUTTONW, WS_TABSTOP | BS_AUTOCHECKBOX, 0};
    case ControlKind::kLabel:
      return {WC_STATICW, SS_OWNERDRAW | SS_NOTIFY, 0};
  }
  throw std::logic_error("unknown control kind");
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  windowClass.hIconSm = LoadIconAt(instance, GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The colour's index, not a brush: Windows paints with the colour of the
  // moment, and a system brush taken now would go stale when the user
  // changes the colours.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);  // a second window finds it registered
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, const DisplaySettings& settings, const Announcer& announcer)
    : settings_(settings),
      announcer_(announcer),
      highContrast_(settings.HighContrast()),
      instance_(instance) {
  RegisterWindowClass(instance, &TForm1::WindowProc);
  window_ = CreateWindowExW(kWindowExStyle, kWindowClass, kWindowTitle, kWindowStyle, kWindowRect.x,
                            kWindowRect.y, kWindowRect.width, kWindowRect.height, nullptr, nullptr,
                            instance, this);
  if (window_ == nullptr) {
    // TRANSLATORS: shown in a message box when the program cannot start.
    throw std::runtime_error(messages::Text("The window could not be created."));
  }
  dpi_ = GetDpiForWindow(window_);
  LoadIcons();
  CreateControls(instance);
  AddHints();
  FitToDpi();
}

TForm1::~TForm1() {
  if (IsWindow(window_)) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
  for (HICON icon : {bigIcon_, smallIcon_}) {
    if (icon != nullptr) DestroyIcon(icon);
  }
  for (const auto& [colour, brush] : fieldBrushes_) DeleteObject(brush);
}

void TForm1::CreateControls(HINSTANCE instance) {
  for (const ControlLayout& design : kControls) {
    const ControlClass controlClass = ClassOf(design);
    const DWORD style = WS_CHILD | controlClass.style | (design.shown ? WS_VISIBLE : 0U);
    // Placed and sized by FitToDpi.
    HWND control = CreateWindowExW(
        controlClass.exStyle, controlClass.name, design.caption, style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(INT_PTR{ControlId(design)}), instance, nullptr);
    if (control == nullptr) {
      // TRANSLATORS: shown in a message box when the program cannot start.
      throw std::runtime_error(messages::Text("A control of the window could not be created."));
    }
    controls_.push_back(control);
    SetWindowSubclass(control, &TForm1::AccessibleTextProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(&design));
    if (design.colour >= 0 && !fieldBrushes_.contains(design.colour)) {
      fieldBrushes_[design.colour] = CreateSolidBrush(ColourRef(design.colour));
    }
  }
  HWND value = Control(kValueFieldName);
  SendMessageW(value, EM_SETLIMITTEXT, window::kTypingLimit, 0);
  // A number field composes no kana: the input method is off while it has
  // the focus, as in Windows' own numeric fields.
  ImmAssociateContextEx(value, nullptr, 0);
  SetWindowSubclass(value, &TForm1::ValueFieldProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(Control(window::kSwitchControl), &TForm1::SwitchProc, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
  lastFocus_ = value;
}

// The hint over the bare window and over every control but the value field.
void TForm1::AddHints() {
  hints_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, nullptr, nullptr);
  if (hints_ == nullptr) return;  // the window works without its hint
  TOOLINFOW tool = WindowHint();
  SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (!kControls[i].hinted) continue;  // the value field
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.uId = reinterpret_cast<UINT_PTR>(controls_[i]);
    SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  // One line, however long the hint.
  SendMessageW(hints_, TTM_SETMAXTIPWIDTH, 0, -1);
}

int TForm1::Scale(int pixels) const {
  return MulDiv(pixels, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI);
}

// The 96-dpi design at the window's dpi: client area, controls, font, the
// ruler's alignment and the hint's area.
void TForm1::FitToDpi() {
  RECT frame = {0, 0, Scale(kWindowRect.width), Scale(kWindowRect.height)};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  HFONT old = font_;
  font_ = CreateWindowFont(dpi_);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const Rect& rect = kControls[i].rect;
    MoveWindow(controls_[i], Scale(rect.x), Scale(rect.y), Scale(rect.width), Scale(rect.height),
               TRUE);
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  if (hints_ != nullptr) SendMessageW(hints_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  if (old != nullptr) DeleteObject(old);

  // The value's first character starts where the ruler's first digit does:
  // past the field's sunken edge, a margin makes up the rest.
  const Rect& ruler = kControls[IndexOf(window::kRulerControl)].rect;
  const Rect& value = kControls[IndexOf(kValueFieldName)].rect;
  const int edge = GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
  const int margin = std::max(0, Scale(ruler.x) - Scale(value.x) - edge);
  SendMessageW(Control(kValueFieldName), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELPARAM(margin, margin));

  if (hints_ != nullptr) {
    TOOLINFOW tool = WindowHint();
    SendMessageW(hints_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// The hint over the bare window: its whole client area, which the
// controls' own hints cover where they stand.
TOOLINFOW TForm1::WindowHint() const {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window_;
  tool.uId = 0;
  tool.uFlags = TTF_SUBCLASS;
  tool.lpszText = const_cast<wchar_t*>(kHint);
  GetClientRect(window_, &tool.rect);
  return tool;
}

bool TForm1::TakeDialogKey(MSG& message) { return IsDialogMessageW(window_, &message) != FALSE; }

HWND TForm1::Control(std::string_view name) const { return controls_.at(IndexOf(name)); }

const ControlLayout* TForm1::LayoutOf(HWND control) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i] == control) return &kControls[i];
  }
  return nullptr;
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr || form->window_ != window) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return form->OnMessage(message, wParam, lParam);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(
          OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_DRAWITEM:
      DrawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
      OnDisplaySettingsChanged();
      break;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_ACTIVATE:
      // Focus comes back to the control that had it, as in a dialog.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
      } else if (lastFocus_ != nullptr) {
        SetFocus(lastFocus_);
        return 0;
      }
      break;
    case WM_GETOBJECT:
      // A screen reader reads the window's title and its description.
      if (const LRESULT answer =
              AnswerGetObject(window_, wParam, lParam, {kWindowTitle, kWindowDescription})) {
        return answer;
      }
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT TForm1::OnCommand(int id, int code, HWND control) {
  const ControlLayout* design = LayoutOf(control);
  if (design == nullptr || code != BN_CLICKED || id != ControlId(*design)) return 0;
  if (design->kind == ControlKind::kButton) {
    RunHandler(window_, [&] { ButtonClick(design->number, control); });
  } else if (design->kind == ControlKind::kCheckBox) {
    RunHandler(window_, [&] { CheckBox1Click(control); });
  }
  return 0;
}

void TForm1::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  LoadIcons();
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  FitToDpi();
}

// A control's name and description as the layout gives them, for screen
// readers: a button's caption can be short of its name ("日" cuts to the
// day), and a field may have no label. Where the layout gives no name, the
// caption is the name, said by the window object as by the client object.
LRESULT CALLBACK TForm1::AccessibleTextProc(HWND control, UINT message, WPARAM wParam,
                                            LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR design) {
  const auto* layout = reinterpret_cast<const ControlLayout*>(design);
  if (message == WM_GETOBJECT) {
    const wchar_t* name =
        layout->accessibleName[0] != L'\0' ? layout->accessibleName : layout->caption;
    const AccessibleText text = {name, layout->accessibleDescription};
    if (const LRESULT answer = AnswerGetObject(control, wParam, lParam, text)) return answer;
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(control, &TForm1::AccessibleTextProc, kSubclassId);
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

// The switch acts on every change of its mark (BM_SETCHECK, which a click
// sends too), not only on clicks.
LRESULT CALLBACK TForm1::SwitchProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR /*id*/, DWORD_PTR form) {
  auto* self = reinterpret_cast<TForm1*>(form);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, &TForm1::SwitchProc, kSubclassId);
  const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
  if (message == BM_SETCHECK) RunHandler(self->window_, [&] { self->CheckBox1Click(box); });
  return result;
}

HWND TForm1::FieldControl(window::Field field) const {
  return Control(window::FieldControl(field));
}

std::string TForm1::Text(window::Field field) const {
  return Narrow(WindowText(FieldControl(field)));
}

// WM_SETTEXT is not held to the value field's typing limit.
void TForm1::SetText(window::Field field, const std::string& text) {
  SetWindowTextW(FieldControl(field), Widen(text).c_str());
}

bool TForm1::Transcribing() const {
  return SendMessageW(Control(window::kSwitchControl), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm1::ShowControl(std::string_view name, bool shown) {
  HWND control = Control(name);
  // Keyboard focus never stays on a control that disappears.
  if (!shown && GetFocus() == control) SetFocus(Control(kValueFieldName));
  ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

void TForm1::Announce(const window::Announcement& announcement) {
  announcer_.Announce(window_, Widen(announcement.text));
}

}  // namespace win32
