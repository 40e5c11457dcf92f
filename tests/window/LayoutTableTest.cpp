// The table the Win32 window and the page are built from, as the reader
// makes it out of Unit1.ui: every control where the design puts it, named
// as a screen reader should say it, in the keyboard's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "FormCases.h"
#include "FormLayout.h"

namespace window {
namespace {

using Char = char;
#define HORVANDE_TEXT(text) text
#include "Unit1Layout.inc"
#undef HORVANDE_TEXT

const ControlLayout<char>& Control(std::string_view name) {
  const auto* found = std::find_if(std::begin(kControls), std::end(kControls),
                                   [&](const auto& control) { return control.name == name; });
  if (found == std::end(kControls)) throw std::out_of_range(std::string(name));
  return *found;
}

// The table is the design, so it is checked for what a design must be, not
// against a second copy of it: every control of the window there once, each
// shown one inside the window and clear of every other.
TEST(LayoutTable, HoldsEveryControlOnceInsideTheWindowOverlappingNone) {
  std::vector<std::string_view> names;
  for (const auto& control : kControls) names.emplace_back(control.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string_view>{
                "Button1", "Button10", "Button11", "Button12", "Button2", "Button3",   "Button4",
                "Button5", "Button6",  "Button7",  "Button8",  "Button9", "CheckBox1", "Edit1",
                "Edit2",   "Edit3",    "Label1",   "Label2",   "Label3",  "Label4"}));
  const auto inside = [](const Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
           r.x + r.width <= kWindowRect.width && r.y + r.height <= kWindowRect.height;
  };
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  };
  for (const auto& control : kControls) {
    SCOPED_TRACE(control.name);
    EXPECT_EQ(control.shown, std::string_view(control.name) != "Button1");
    if (!control.shown) continue;
    EXPECT_TRUE(inside(control.rect));
    for (const auto& other : kControls) {
      if (&other == &control || !other.shown) continue;
      EXPECT_FALSE(overlap(control.rect, other.rect)) << "overlaps " << other.name;
    }
  }
  // What the tests of each front end compare their windows with.
  ASSERT_EQ(std::size(cases::kDesignedLayout), std::size(kControls));
  EXPECT_EQ(cases::kDesignedLayout[0].name, kControls[0].name);
  EXPECT_EQ(std::string_view(kWindowTitle), "Horvande");
  EXPECT_EQ(std::string_view(kHint), cases::kHintText);
}

// The fields the commands read and write are the ones the design labels so:
// the value under 値, the answer under 日時, and the transcribed value the
// only other field, on the value's row.
TEST(LayoutTable, TheCommandsFieldsAreTheOnesTheirLabelsName) {
  const auto labelled = [](std::string_view caption) {
    for (const auto& control : kControls) {
      if (control.caption == caption && control.kind == ControlKind::kLabel) {
        return std::string_view(control.buddy);
      }
    }
    return std::string_view();
  };
  EXPECT_EQ(FieldControl(Field::kValue), labelled("値"));
  EXPECT_EQ(FieldControl(Field::kDateTime), labelled("日時"));
  const auto& transcribed = Control(FieldControl(Field::kTranscribed));
  EXPECT_EQ(transcribed.kind, ControlKind::kEdit);
  EXPECT_EQ(transcribed.rect.y, Control(FieldControl(Field::kValue)).rect.y);
  EXPECT_NE(FieldControl(Field::kTranscribed), FieldControl(Field::kValue));
}

TEST(LayoutTable, NamesEachControlForAScreenReader) {
  for (const auto& row : cases::kAccessibleTexts) {
    if (row.control.empty()) {
      EXPECT_EQ(std::string_view(kWindowDescription), row.description);
      continue;
    }
    SCOPED_TRACE(row.control);
    const auto& control = Control(row.control);
    // A control the layout gives no name is named by its caption, or, for
    // a field, by the label whose buddy it is.
    const std::string_view name =
        *control.accessibleName != '\0' ? control.accessibleName : control.caption;
    EXPECT_EQ(name, row.name);
    EXPECT_EQ(std::string_view(control.accessibleDescription), row.description);
  }
  EXPECT_EQ(std::string_view(Control("Label1").buddy), "Edit1");
  EXPECT_EQ(std::string_view(Control("Label2").buddy), "Edit2");
}

TEST(LayoutTable, ListsTheTabStopsInTabOrderEachAfterItsLabel) {
  std::vector<std::string_view> tabStops;
  std::vector<std::string_view> order;
  for (const auto& control : kControls) {
    order.emplace_back(control.name);
    if (control.tab >= 0 && control.shown) tabStops.emplace_back(control.name);
  }
  EXPECT_EQ(tabStops, std::vector<std::string_view>(std::begin(cases::kTabOrder),
                                                    std::end(cases::kTabOrder)));
  const auto before = [&](std::string_view a, std::string_view b) {
    return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
  };
  EXPECT_TRUE(before("Label1", "Edit1"));
  EXPECT_TRUE(before("Label2", "Edit2"));
}

TEST(LayoutTable, KeepsTheFieldsColoursTheHintAndTheFont) {
  const struct {
    std::string_view name;
    long colour;
    bool readOnly;
    bool hinted;
  } kFields[] = {
      {"Edit1", 0xffff00, false, false},
      {"Edit2", 0x00ff00, true, true},
      {"Edit3", 0x00ff00, true, true},
  };
  for (const auto& row : kFields) {
    SCOPED_TRACE(row.name);
    const auto& field = Control(row.name);
    EXPECT_EQ(field.colour, row.colour);
    EXPECT_EQ(field.textColour, 0x000000);
    EXPECT_EQ(field.readOnly, row.readOnly);
    EXPECT_EQ(field.hinted, row.hinted);
  }
  EXPECT_EQ(Control("Button2").colour, kNoColour);
  EXPECT_TRUE(Control("Button2").hinted);
  EXPECT_EQ(std::string_view(kFontFaces[0]), "ＭＳ 明朝");
  EXPECT_EQ(kFontPixelHeight, 13);
}

}  // namespace
}  // namespace window
