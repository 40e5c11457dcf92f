// The window's behaviour, free of any toolkit: what the commands do to the
// three field texts and which controls the transcribe switch shows. A front
// end derives its window from Form<its sender type>, lends it the fields
// through the accessors below, and routes its controls' events to the
// handlers, which keep the window's handler names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Announcement.h"
#include "Controls.h"

namespace window {

// The commands behind the buttons, in button order (Button1 … Button12).
enum class Command {
  kConvert,
  kDayForward,
  kHourForward,
  kCutToHour,
  kMinuteForward,
  kSecondForward,
  kCutToDay,
  kDayBack,
  kHourBack,
  kMinuteBack,
  kSecondBack,
  kCurrentTime,
};

class FormBehaviour {
 public:
  virtual ~FormBehaviour() = default;

  // Runs one command on the fields, as the buttons do, and has the answer
  // announced to a screen reader when it changed (Announcement.h).
  void Run(Command command);
  // Shows or hides the switch's controls to match its mark.
  void FollowSwitch();

 protected:
  // The window's state lives in its controls; these read and write it. The
  // program writes the value field past the person's typing limit.
  virtual std::string Text(Field field) const = 0;
  virtual void SetText(Field field, const std::string& text) = 0;
  virtual bool Transcribing() const = 0;  // CheckBox1's mark
  virtual void ShowControl(std::string_view name, bool shown) = 0;
  // Speaks the text politely, leaving the focus where it is.
  virtual void Announce(const Announcement& announcement) = 0;

 private:
  void RunCommand(Command command);
  SpokenFields Spoken() const;
  void Convert();
  void ReplaceValue(std::int32_t value);
  void StepForward(std::int32_t seconds);
  void StepBack(std::int32_t seconds);
};

// The window's handlers. The sender is ignored; the commands run Convert by
// calling Button1Click(nullptr). Edit1KeyDown stays with the front end,
// which knows its own key codes.
template <typename Sender>
class Form : public FormBehaviour {
 public:
  void Button1Click(Sender* /*sender*/) { Run(Command::kConvert); }
  void Button2Click(Sender* /*sender*/) { Run(Command::kDayForward); }     // +日
  void Button3Click(Sender* /*sender*/) { Run(Command::kHourForward); }    // +時
  void Button4Click(Sender* /*sender*/) { Run(Command::kCutToHour); }      // 時
  void Button5Click(Sender* /*sender*/) { Run(Command::kMinuteForward); }  // +分
  void Button6Click(Sender* /*sender*/) { Run(Command::kSecondForward); }  // +秒
  void Button7Click(Sender* /*sender*/) { Run(Command::kCutToDay); }       // 日
  void Button8Click(Sender* /*sender*/) { Run(Command::kDayBack); }        // -日
  void Button9Click(Sender* /*sender*/) { Run(Command::kHourBack); }       // -時
  void Button10Click(Sender* /*sender*/) { Run(Command::kMinuteBack); }    // -分
  void Button11Click(Sender* /*sender*/) { Run(Command::kSecondBack); }    // -秒
  void Button12Click(Sender* /*sender*/) { Run(Command::kCurrentTime); }   // 現在日時
  void CheckBox1Click(Sender* /*sender*/) { FollowSwitch(); }

  // Button `number` (1 … 12) clicked.
  void ButtonClick(int number, Sender* sender) {
    using Handler = void (Form::*)(Sender*);
    static constexpr std::array<Handler, 12> kHandlers = {
        &Form::Button1Click, &Form::Button2Click,  &Form::Button3Click,  &Form::Button4Click,
        &Form::Button5Click, &Form::Button6Click,  &Form::Button7Click,  &Form::Button8Click,
        &Form::Button9Click, &Form::Button10Click, &Form::Button11Click, &Form::Button12Click};
    (this->*kHandlers.at(number - 1))(sender);
  }
};

}  // namespace window
