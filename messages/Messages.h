// The texts the programs show a person, in that person's language.
//
// A message is written in the code in English, one whole sentence (or one
// block of help) per message, with %s where a value goes in, and looked up
// in the catalogue of the person's language when it is shown: gettext's on
// Linux, the program's own string table on Windows. The English text is
// the key, so a message with no translation shows as written.
//
// Only what a person reads goes through here. What a script reads (dates,
// values) never does.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// Marks a message for the catalogue where it is only named, not yet shown
// (a table of messages); Text() then shows it.
#define N_(message) message

namespace messages {

// Reads the person's language from the environment, once, before any
// message is shown: LANGUAGE, LC_ALL, LC_MESSAGES and LANG on Linux, as
// gettext reads them (and the rest of the locale, as every GNU tool sets
// it); the user's display language on Windows. Anything without a
// catalogue is English.
void UsePersonsLanguage();

// Whether the person's terminal shows characters beyond ASCII as
// themselves: the locale's character set is UTF-8 on Linux (it is not
// under LANG=C); always on Windows, whose console takes UTF-16. True until
// UsePersonsLanguage has read the environment.
bool ShowsUnicode();

// The language messages are shown in, as a BCP 47 tag for a voice that can
// switch: "ja" where the person's language has a catalogue, "en" where the
// messages show as written.
std::string_view Language();

// `message` in the person's language, or as written. The text lives as
// long as the program.
std::string_view Translated(const char* message);

// `pattern` with its directives replaced: %s by the next of `values`,
// %N$s by the Nth (from 1, so that a translation may reorder them), %% by
// %. A directive with no value, or any other, is kept as it stands.
std::string Format(std::string_view pattern, std::span<const std::string_view> values);
// The same, appended to `out`.
void FormatInto(std::string& out, std::string_view pattern,
                std::span<const std::string_view> values);

// The message in the person's language, with its values put in.
inline std::string Text(const char* message, std::span<const std::string_view> values) {
  return Format(Translated(message), values);
}
inline std::string Text(const char* message, std::initializer_list<std::string_view> values = {}) {
  return Text(message, std::span(values.begin(), values.size()));
}

}  // namespace messages
