// A window whose controls are strings and flags: the window's behaviour
// with nothing drawn, for the tests of the behaviour itself and for the
// command line's, which must agree with it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Form.h"

namespace window::testing {

class MemoryForm final : public Form<void> {
 public:
  std::string edit1, edit2, edit3;
  bool checked = false;
  std::map<std::string, bool, std::less<>> shown;
  int valueWrites = 0;
  std::vector<Announcement> said;

  std::string Text(Field field) const override {
    return field == Field::kValue ? edit1 : field == Field::kDateTime ? edit2 : edit3;
  }
  void SetText(Field field, const std::string& text) override {
    if (field == Field::kValue) ++valueWrites;
    (field == Field::kValue ? edit1 : field == Field::kDateTime ? edit2 : edit3) = text;
  }
  bool Transcribing() const override { return checked; }
  void ShowControl(std::string_view name, bool visible) override {
    shown[std::string(name)] = visible;
  }
  void Announce(const Announcement& announcement) override { said.push_back(announcement); }

  std::vector<std::string> Fields() const { return {edit1, edit2, edit3}; }
};

}  // namespace window::testing
