#include "Announcement.h"

namespace window {
namespace {

// The transcribe sentence names the value as the window's field does (its
// accessible name, 転記値).
std::string TranscribeSentence(const SpokenFields& fields) {
  std::string sentence(fields.dateTime);
  sentence += "、転記値 ";
  sentence += fields.transcribed;
  return sentence;
}

Announcement Said(const SpokenFields& fields, bool transcribing) {
  if (transcribing) return {TranscribeSentence(fields), "ja"};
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
