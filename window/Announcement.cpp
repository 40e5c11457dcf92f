#include "Announcement.h"

#include "Messages.h"

namespace window {
namespace {

// The transcribe sentence, in the person's language: one message, so that
// a translation may order it as its language does.
std::string TranscribeSentence(const SpokenFields& fields) {
  return messages::Text(
      // TRANSLATORS: what a screen reader says after Enter in transcribe
      // mode: %1$s is the date as the window shows it ("Sun Sep 09 10:46:40
      // 2001"), %2$s the value moved to the transcribed field. Name the
      // value as that field's label does in your language.
      N_("%1$s, transcribed value %2$s"), {fields.dateTime, fields.transcribed});
}

Announcement Said(const SpokenFields& fields, bool transcribing) {
  if (transcribing) return {TranscribeSentence(fields), messages::Language()};
  return {std::string(fields.dateTime), "en"};
}

}  // namespace

std::optional<Announcement> AnnouncementAfter(const SpokenFields& before, const SpokenFields& after,
                                              bool transcribing) {
  Announcement said = Said(after, transcribing);
  if (said.text == Said(before, transcribing).text) return std::nullopt;
  return said;
}

}  // namespace window
