// --format's forms on arbitrary bytes: a form is taken or refused, never
// read past; a date written in a form that names the moment reads back as
// that moment; and any text a form reads has a value that, written in the
// form and read again, stays the same.
//
// The input: a byte for the zone (whole hours from UTC-12 to UTC+14), four
// for a value, the form up to a NUL, and the text after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "DateFormat.h"
#include "DateText.h"
#include "Zone.h"

namespace {

// Whether reading the form back is one way only: no run of digits of its
// own length (the value, the fraction, a name's offset) stands before a
// digit, and no point follows the seconds, where a fraction would be read.
bool ReadsOneWay(const valuetext::DateFormat& form) {
  for (std::size_t i = 0; i < form.pieces.size(); ++i) {
    const char letter = form.pieces[i].letter;
    if (letter == 's' || letter == 'N' || letter == 'Z') return false;
    if (form.fractionAfter == i && i + 1 < form.pieces.size() && form.pieces[i + 1].letter == 0 &&
        form.pieces[i + 1].text.starts_with('.')) {
      return false;
    }
  }
  return true;
}

std::optional<std::string> Written(const valuetext::DateFormat& form,
                                   const valuetext::Moment& moment,
                                   const timerules::ZoneSettings& zone) {
  std::string out(form.Longest() + 2 + valuetext::kLongestFraction, '\0');
  const char* end = valuetext::WriteFormattedDate(form, moment, zone, out.data());
  if (end == nullptr) return std::nullopt;
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const timerules::ZoneSettings zone{-(data[0] % 27 - 12) * 3600, false};
  std::uint32_t bits = 0;
  for (std::size_t i = 1; i < 5; ++i) bits = bits << 8 | data[i];
  const auto value = static_cast<std::int32_t>(bits);
  const std::string_view rest(reinterpret_cast<const char*>(data) + 5, size - 5);
  const std::size_t nul = rest.find('\0');
  const std::string_view formText = rest.substr(0, nul);
  const std::string_view text = nul == std::string_view::npos ? "" : rest.substr(nul + 1);

  const auto parsed = valuetext::ParseDateFormat(formText);
  const auto* form = std::get_if<valuetext::DateFormat>(&parsed);
  if (form == nullptr || form->Longest() > valuetext::kLongestFormAnswer) return 0;
  // Refused forms hold no line end, so that an answer stays on its line.
  const bool readable = !valuetext::MissingForReading(*form);

  const std::optional<std::string> written = Written(*form, {value, {}}, zone);
  if (written && written->find_first_of("\n\r") != std::string::npos) std::abort();
  if (written && readable && ReadsOneWay(*form)) {
    const valuetext::DateAnswer back = valuetext::ValueOfFormattedText(*form, *written, zone);
    if (!back.value || *back.value != value) std::abort();
  }

  // Whatever the text reads as is a moment that reads the same again.
  if (!readable) return 0;
  (void)valuetext::FormattedLengthAt(*form, text, false);
  const valuetext::DateAnswer answer = valuetext::ValueOfFormattedText(*form, text, zone);
  if (!answer.value) return 0;
  const std::optional<std::string> again = Written(*form, {*answer.value, answer.fraction}, zone);
  if (!again) return 0;
  const valuetext::DateAnswer reread = valuetext::ValueOfFormattedText(*form, *again, zone);
  if (ReadsOneWay(*form) && (!reread.value || *reread.value != *answer.value)) std::abort();
  return 0;
}
