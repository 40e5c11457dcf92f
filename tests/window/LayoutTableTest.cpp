// The table the Win32 window and the page are built from, as the reader
// makes it out of Unit1.ui: every control where the design puts it, named
// as a screen reader should say it, in the keyboard's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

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

TEST(LayoutTable, HoldsEveryDesignedControlWhereTheDesignPutsIt) {
  ASSERT_EQ(std::size(kControls), std::size(cases::kDesignedLayout));
  for (const auto& row : cases::kDesignedLayout) {
    SCOPED_TRACE(row.name);
    const auto& control = Control(row.name);
    EXPECT_EQ(control.caption, row.caption);
    EXPECT_EQ(
        (std::vector<int>{control.rect.x, control.rect.y, control.rect.width, control.rect.height}),
        (std::vector<int>{row.x, row.y, row.width, row.height}));
    EXPECT_EQ(control.shown, row.name != "Button1");
  }
  EXPECT_EQ((std::vector<int>{kWindowRect.x, kWindowRect.y, kWindowRect.width, kWindowRect.height}),
            (std::vector<int>{285, 176, 343, 163}));
  EXPECT_EQ(std::string_view(kWindowTitle), "Horvande");
  EXPECT_EQ(std::string_view(kHint), cases::kHintText);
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
