// Renaming a control in Unit1.ui without renaming it in Controls.h stops
// the build here, rather than leaving a front end to look for a control
// that is gone.
#include "Controls.h"

#include "FormLayout.h"

namespace window {
namespace {

using Char = char;
#define HORVANDE_TEXT(text) text
#include "Unit1Layout.inc"
#undef HORVANDE_TEXT

constexpr bool InLayout(std::string_view name, ControlKind kind) {
  for (const auto& control : kControls) {
    if (name == control.name) return control.kind == kind;
  }
  return false;
}

constexpr bool FieldsInLayout() {
  for (std::string_view name : kFieldControls) {
    if (!InLayout(name, ControlKind::kEdit)) return false;
  }
  return true;
}

constexpr bool HiddenInLayout() {
  for (std::string_view name : kHiddenWhileTranscribing) {
    if (!InLayout(name, ControlKind::kButton) && !InLayout(name, ControlKind::kLabel)) return false;
  }
  return true;
}

static_assert(FieldsInLayout(), "a field of kFieldControls is no edit control in Unit1.ui");
static_assert(InLayout(kRulerControl, ControlKind::kLabel), "the ruler is no label in Unit1.ui");
static_assert(InLayout(kSwitchControl, ControlKind::kCheckBox),
              "the switch is no check box in Unit1.ui");
static_assert(HiddenInLayout(), "a control the switch hides is not in Unit1.ui");

}  // namespace
}  // namespace window
