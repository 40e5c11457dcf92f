// How text that a person brings into the value field enters it, whatever
// the path: keys, an input method's commit, a paste, a middle-click paste,
// a drop. The field then holds what the value's reading rules read: a
// Japanese input method's full-width digits, or a value copied from a table
// with blanks around it, would otherwise show one number and convert
// another. Text the program writes into the field does not pass here.
// Texts are UTF-8, as the window's fields are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace window {

// What a person may type, paste or drop into the value field, in
// characters; the program itself writes up to 11 ("-2147483648").
inline constexpr std::size_t kTypingLimit = 10;

// Typed or committed text, character by character: the full-width digits
// U+FF10–U+FF19 and signs U+FF0B, U+FF0D, the minus sign U+2212 and the
// ideographic space U+3000 become their ASCII counterparts. Anything else
// stays as it is.
std::string TypedText(std::string_view incoming);

// Pasted or dropped text: as typed, then without the blanks, control
// characters, U+00A0 and U+3000 at either end, and, for a number written
// with digit groups of exactly three ("1,000,000,000", or with the
// full-width comma U+FF0C), without its commas.
std::string PastedText(std::string_view incoming);

// The first `room` characters of `text` (not bytes: a character is never
// cut in two), as a native field keeps the part of a paste that fits.
std::string FittedText(std::string_view text, std::size_t room);

// The characters in `text` (UTF-8).
std::size_t CharacterCount(std::string_view text);

// What a person's insertion leaves of `incoming` (already as typed or as
// pasted) when it goes into a value field that holds `field`, in place of
// `replaced`, the part of `field` it replaces (the selection; nothing for a
// drop, which leaves the selection be): its first characters, as many as
// keep the field within kTypingLimit. A field the program filled past the
// limit takes nothing until enough of it is replaced.
std::string InsertionThatFits(std::string_view incoming, std::string_view field,
                              std::string_view replaced);

}  // namespace window
