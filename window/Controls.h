// The controls the window's behaviour and its front ends single out, by the
// names Unit1.ui gives them. Every other control is known by its place in
// the layout table alone. Controls.cpp checks, as it compiles, that each
// name here is in the layout and of the kind it is used as.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace window {

// The three fields the commands read and write.
enum class Field {
  kValue,        // typed by the person, written by the commands
  kDateTime,     // the answer
  kTranscribed,  // the value, kept in transcribe mode
};

// By Field.
inline constexpr std::array<std::string_view, 3> kFieldControls = {"Edit1", "Edit2", "Edit3"};

constexpr std::string_view FieldControl(Field field) {
  return kFieldControls[static_cast<std::size_t>(field)];
}

// The digits printed over the value field, one per character position.
inline constexpr std::string_view kRulerControl = "Label3";

// The transcribe switch.
inline constexpr std::string_view kSwitchControl = "CheckBox1";

// The field whose answers a screen reader is told of (Announcement.h): it
// never has the focus, so the page hangs its live region beside it.
inline constexpr Field kAnnouncedField = Field::kDateTime;

// The controls the switch hides: the step and cut buttons and their heading.
// Button12 (現在日時), the fields, the other labels and the switch stay.
inline constexpr std::array<std::string_view, 11> kHiddenWhileTranscribing = {
    "Button2", "Button3", "Button4",  "Button5",  "Button6", "Button7",
    "Button8", "Button9", "Button10", "Button11", "Label4"};

}  // namespace window
