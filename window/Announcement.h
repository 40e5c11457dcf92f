// What a screen reader is told after a command. The answer a command gives
// lands in the date-time field, which never has the focus, so each front end
// hands this text to its platform's announcement channel. Every front end
// says the same, at the same moments, because the rule lives here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace window {

// The fields a person hears about: the date-time field and, in transcribe
// mode, the transcribed value.
struct SpokenFields {
  std::string dateTime;     // Edit2
  std::string transcribed;  // Edit3
};

struct Announcement {
  std::string text;
  // The language the text is written in, as a BCP 47 tag, for a voice that
  // can switch: the date's words are English, the transcribe sentence is in
  // the person's language (messages::Language()).
  std::string_view language;
};

// What to say once a command has turned `before` into `after`: the date, or
// in transcribe mode the date and the transcribed value in one sentence.
// Nothing when that would say what the fields already said, such as a
// second Enter on the same value or a step back that was refused.
std::optional<Announcement> AnnouncementAfter(const SpokenFields& before, const SpokenFields& after,
                                              bool transcribing);

}  // namespace window
