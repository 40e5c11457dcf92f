/*
 * Carries out the window's commands: reads the value field, works out a new value where one is
 * needed and writes the answer back. Steps, cuts and the current time go through ReplaceValue,
 * which ends in Convert, so the date follows the value. No value is kept here between commands;
 * the controls hold it.
 */
#include "Form.h"

#include "Calendar.h"
#include "Clock.h"
#include "ValueArithmetic.h"
#include "ValueText.h"

namespace window {

using valuetext::DateTimeFieldText;
using valuetext::ReadValue;
using valuetext::WriteValue;

void FormBehaviour::Convert() {
  // Read before the field is cleared below. Input out of range is clamped, so 9999999999 is
  // transcribed as 2147483647.
  const std::int32_t value = ReadValue(Text(Field::kValue));
  SetText(Field::kDateTime, DateTimeFieldText(value));
  if (Transcribing()) {
    SetText(Field::kTranscribed, WriteValue(value));
    SetText(Field::kValue, std::string());
  }
}

// Convert reads the value back from the field, so the text must be written first.
void FormBehaviour::ReplaceValue(std::int32_t value) {
  SetText(Field::kValue, WriteValue(value));
  Convert();
}

void FormBehaviour::StepForward(std::int32_t seconds) {
  ReplaceValue(timerules::WrappingAdd(ReadValue(Text(Field::kValue)), seconds));
}

void FormBehaviour::StepBack(std::int32_t seconds) {
  // With 30 in the field, a minute back gives -30 and returns before any field is written.
  const std::int32_t value = timerules::WrappingAdd(ReadValue(Text(Field::kValue)), -seconds);
  // A step back never leaves a negative value: such a step changes nothing.
  if (value < 0) return;
  ReplaceValue(value);
}

void FormBehaviour::Run(Command command) {
  // Copied first, because the command overwrites the texts to compare with.
  const SpokenFields before = Spoken();
  RunCommand(command);
  if (const auto said = AnnouncementAfter(before, Spoken(), Transcribing())) Announce(*said);
}

SpokenFields FormBehaviour::Spoken() const {
  return {Text(Field::kDateTime), Text(Field::kTranscribed)};
}

void FormBehaviour::RunCommand(Command command) {
  using timerules::kSecondsPerDay;
  using timerules::kSecondsPerHour;
  using timerules::kSecondsPerMinute;
  switch (command) {
    case Command::kConvert:
      return Convert();
    case Command::kDayForward:
      return StepForward(kSecondsPerDay);
    case Command::kHourForward:
      return StepForward(kSecondsPerHour);
    case Command::kMinuteForward:
      return StepForward(kSecondsPerMinute);
    case Command::kSecondForward:
      return StepForward(1);
    case Command::kDayBack:
      return StepBack(kSecondsPerDay);
    case Command::kHourBack:
      return StepBack(kSecondsPerHour);
    case Command::kMinuteBack:
      return StepBack(kSecondsPerMinute);
    case Command::kSecondBack:
      return StepBack(1);
    case Command::kCutToHour:
      return ReplaceValue(timerules::CutToHour(ReadValue(Text(Field::kValue))));
    case Command::kCutToDay:
      return ReplaceValue(timerules::CutToDayInUtcPlus9(ReadValue(Text(Field::kValue))));
    case Command::kCurrentTime:
      // Ignores what the field holds, so it still works once transcribing has emptied it.
      return ReplaceValue(timerules::CurrentValue());
  }
}

void FormBehaviour::FollowSwitch() {
  // In transcribe mode only the value field, Enter and 現在日時 are in use.
  const bool shown = !Transcribing();
  // Changes visibility only; the field texts stay as they are.
  for (const std::string_view name : kHiddenWhileTranscribing) ShowControl(name, shown);
}

}  // namespace window
