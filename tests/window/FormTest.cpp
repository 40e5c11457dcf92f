// The window's behaviour on fields held in memory, with a fixed zone and
// clock: every command of the worked examples, the refused back steps,
// transcribe mode and the switch.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FakePlatform.h"
#include "Form.h"
#include "FormCases.h"
#include "MemoryForm.h"
#include "Zone.h"

namespace window {
namespace {

using testing::MemoryForm;

// Runs the window's commands on a MemoryForm, with a FakePlatform standing in for clock and zone.
// GoogleTest builds a new fixture for each test, so every test starts with empty fields and the
// switch off. Within one test the form keeps its state from row to row unless the loop replaces
// it.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_.clock = cases::kFixedClock;
    timerules::UsePlatform(platform_);
  }
  // Puts the host platform back while platform_ still exists; the fixture's members are destroyed
  // only after TearDown.
  void TearDown() override { timerules::UsePlatform(timerules::HostPlatform()); }

  void UseZone(std::string_view tz) { platform_.UseZone(tz); }

  timerules::FakePlatform platform_;
  MemoryForm form_;
};

// Enter converts without rewriting what was typed: " 12ab" stays in the value field as it is,
// where the +秒 command would replace it with "13". The third field stays empty because the switch
// is off.
TEST_F(FormTest, ConvertShowsTheLocalTimeAndKeepsTheValue) {
  for (const auto& row : cases::kConvertCases) {
    UseZone(row.zone);
    form_.edit1 = std::string(row.typed);
    form_.Button1Click(nullptr);
    EXPECT_EQ(form_.Fields(),
              (std::vector<std::string>{std::string(row.typed), std::string(row.shown), ""}))
        << row.zone << " '" << row.typed << "': " << row.note;
  }
}

TEST_F(FormTest, EachButtonRunsItsCommandAndConverts) {
  for (const auto& row : cases::kCommandCases) {
    UseZone(row.zone);
    // A new form for each row, so a date left by the row before can't pass for this row's answer.
    form_ = MemoryForm();
    form_.edit1 = std::string(row.start);
    form_.ButtonClick(row.button, nullptr);
    EXPECT_EQ(form_.Fields(),
              (std::vector<std::string>{std::string(row.value), std::string(row.shown), ""}))
        << row.note;
  }
}

TEST_F(FormTest, BackStepToANegativeValueChangesNothing) {
  UseZone("JST-9");
  for (const auto& row : cases::kRefusedBackSteps) {
    form_ = MemoryForm();
    form_.edit1 = std::string(row.start);
    // A date that belongs to none of the start values, so a conversion after the refusal would
    // show. 80000, for one, would turn it into Fri Jan 02 07:13:20 1970.
    form_.edit2 = "Sun Sep 09 10:46:40 2001";
    form_.ButtonClick(row.button, nullptr);
    EXPECT_EQ(form_.Fields(),
              (std::vector<std::string>{std::string(row.start), "Sun Sep 09 10:46:40 2001", ""}))
        << row.note;
    // Counts SetText calls on the value field, so writing back the same text would fail here too.
    // The direct assignment to edit1 above isn't counted.
    EXPECT_EQ(form_.valueWrites, 0) << row.note;
  }
}

TEST_F(FormTest, TranscribeMovesEachValueAndEmptiesTheValueField) {
  UseZone("JST-9");
  form_.checked = true;
  for (const auto& row : cases::kTranscribeCases) {
    // An empty row leaves the field as the previous Enter left it. If " 0012" had not been
    // cleared, the next row would transcribe 12 again instead of 0.
    if (!row.typed.empty()) form_.edit1 = std::string(row.typed);
    form_.Button1Click(nullptr);
    EXPECT_EQ(form_.Fields(),
              (std::vector<std::string>{"", std::string(row.shown), std::string(row.transcribed)}))
        << "'" << row.typed << "': " << row.note;
  }
  // Every command ends in Convert, so it transcribes too.
  form_.Button12Click(nullptr);
  EXPECT_EQ(form_.Fields(),
            (std::vector<std::string>{"", "Tue Aug 27 10:38:14 2002", "1030412294"}));
}

TEST_F(FormTest, SwitchHidesTheStepAndCutControlsOnlyAndKeepsTheTexts) {
  form_.edit1 = "123";
  form_.edit2 = "Sun Sep 09 10:46:40 2001";
  form_.edit3 = "99";
  const std::vector<std::string> kHidden = {"Button2",  "Button3",  "Button4", "Button5",
                                            "Button6",  "Button7",  "Button8", "Button9",
                                            "Button10", "Button11", "Label4"};
  for (const bool on : {true, false, true}) {
    form_.checked = on;
    form_.CheckBox1Click(nullptr);
    // The map gains an entry for each control name passed to ShowControl, so eleven entries that
    // all match kHidden mean no other control was touched. A missing name would make at() throw.
    ASSERT_EQ(form_.shown.size(), kHidden.size());
    for (const std::string& name : kHidden) EXPECT_EQ(form_.shown.at(name), !on) << name;
  }
  EXPECT_EQ(form_.Fields(), (std::vector<std::string>{"123", "Sun Sep 09 10:46:40 2001", "99"}));
}

TEST_F(FormTest, CurrentTimeOutsideTheRangeIsMinusOne) {
  UseZone("JST-9");
  // In UTC+9 the 32-bit range ends at 2038-01-19 12:14:07, so this clock has no value. The -1
  // written instead is then converted like any other value, giving the second before 09:00:00.
  platform_.clock = {2040, 1, 1, 0, 0, 0};
  form_.Button12Click(nullptr);
  EXPECT_EQ(form_.Fields(), (std::vector<std::string>{"-1", "Thu Jan 01 08:59:59 1970", ""}));
}

// Holds only if the command reads the clock before it writes a field.
TEST_F(FormTest, AnExceptionFromTheClockLeavesTheFieldsAsTheyWere) {
  UseZone("JST-9");
  form_.edit1 = "5";
  platform_.clockFailure = "clock broken";
  EXPECT_THROW(form_.Button12Click(nullptr), std::runtime_error);
  EXPECT_EQ(form_.Fields(), (std::vector<std::string>{"5", "", ""}));
}

// Each command announces once, after it has run, and only an answer that
// changed; the switch announces nothing.
TEST_F(FormTest, EachCommandAnnouncesItsAnswerOnceWhenItChanged) {
  UseZone("JST-9");
  for (const auto& step : cases::kSpokenWalk) {
    SCOPED_TRACE(step.note);
    // Steps without an entry work on what the step before left, so the order of the walk matters:
    // the refused -日 leaves 5, and the next -秒 announces 09:00:04.
    if (!step.entered.empty()) form_.edit1 = std::string(step.entered);
    form_.said.clear();
    // In this table 0 means the switch, a number ButtonClick refuses. The flag is flipped by hand
    // first because the click handler reads the new state from it.
    if (step.button == 0) {
      form_.checked = !form_.checked;
      form_.CheckBox1Click(nullptr);
    } else {
      form_.ButtonClick(step.button, nullptr);
    }
    if (step.said.empty()) {
      EXPECT_TRUE(form_.said.empty());
      continue;
    }
    // An assertion rather than an expectation, since said[0] is read next.
    ASSERT_EQ(form_.said.size(), 1U);
    EXPECT_EQ(form_.said[0].text, step.said);
    // The words of the date are English, and so is the transcribe sentence
    // where the messages show as written (AnnouncementLanguageTest hears it
    // in Japanese).
    EXPECT_EQ(form_.said[0].language, "en");
  }
}

TEST_F(FormTest, AFailedCommandAnnouncesNothing) {
  UseZone("JST-9");
  platform_.clockFailure = "clock broken";
  EXPECT_THROW(form_.Button12Click(nullptr), std::runtime_error);
  EXPECT_TRUE(form_.said.empty());
}

// 0 and 13 are the nearest numbers outside the accepted 1 to 12.
TEST(ButtonClick, RefusesANumberWithoutAButton) {
  MemoryForm form;
  EXPECT_THROW(form.ButtonClick(0, nullptr), std::out_of_range);
  EXPECT_THROW(form.ButtonClick(13, nullptr), std::out_of_range);
}

}  // namespace
}  // namespace window
