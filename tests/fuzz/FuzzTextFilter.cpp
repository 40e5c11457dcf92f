// Values and dates inside text and in lines of JSON on arbitrary streams,
// against the references that hold the whole text: every picking mode and
// answer form, forms of one's own, blocks and reads of any size, --strict's
// places. Every byte must come out as the reference writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Converted.h"
#include "DateFormat.h"
#include "FilterZone.h"
#include "ReferenceJson.h"
#include "ReferencePick.h"
#include "Settings.h"
#include "Zone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::UseFilterZoneOnce();
  if (size < 3) return 0;
  // Three bytes choose the settings and how the stream arrives; the rest
  // is the stream.
  convert::Settings settings;
  settings.mode = convert::Mode::kInText;
  settings.strict = true;
  settings.zone = timerules::CurrentZoneSettings();  // the reference's
  settings.block = 1 + data[0] % 64;
  settings.toValue = (data[1] & 1) != 0;
  settings.annotate = (data[1] & 2) != 0;
  // The unit a number counts, and the form of dates.
  settings.unit = static_cast<valuetext::Unit>(3 * (data[1] >> 6));
  settings.digits = convert::DefaultDigits(settings.unit);
  if ((data[0] & 64) != 0) settings.dateForm = valuetext::DateForm::kIso;
  switch ((data[1] >> 2) % 4) {
    case 0:
      break;  // numbers standing alone
    case 1:
      settings.digits = {1U + data[2] % 12, 1U + data[2] % 12 + (data[2] >> 4) % 9};
      break;
    case 2:
      settings.mode = convert::Mode::kFields;
      settings.fields = std::get<convert::FieldList>(convert::FieldList::Parse("1,3-4,6-"));
      settings.delimiter = ",; \t"[(data[1] >> 4) % 4];
      break;
    default:
      settings.mode = convert::Mode::kFields;
      settings.fields = std::get<convert::FieldList>(convert::FieldList::Parse("-2,5"));
      break;  // runs of blanks
  }
  // Lines of JSON, with the members of one name or any.
  if ((data[0] & 128) != 0) {
    settings.mode = convert::Mode::kJsonLines;
    if ((data[2] & 1) != 0) settings.keys = {"ts"};
  }
  // A form of one's own, where the reference writes its dates: each
  // conversion, and the fraction's places.
  static const char* const kForms[] = {
      "%a %A %b %B %C %d %D %e %F %H %I %j %k %l %m %M %p %R %S %t %T %u %w %y %Y %z %Z %:z %%",
      "%s", "%Y-%m-%d %H:%M:%S.%3N", "%e/%b \"%T\" \\", "%N%Z"};
  std::string form;
  const unsigned formChoice = (data[2] >> 1) % 8;
  if (formChoice < std::size(kForms) &&
      (settings.mode == convert::Mode::kJsonLines || !settings.toValue)) {
    form = kForms[formChoice];
    settings.format = std::get<valuetext::DateFormat>(valuetext::ParseDateFormat(form));
  }
  const std::vector<std::size_t> reads = {std::size_t{1} + data[2] % 16,
                                          std::size_t{1} + (data[2] >> 3), 64};
  const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

  const convert::testing::Converted got = convert::testing::Convert(text, settings, reads);
  if (got.error != 0) std::abort();
  std::vector<convert::testing::ReferencePlace> refused;
  for (const convert::Place& place : got.places) refused.push_back({place.line, place.field});
  // Inside text only a sure UTF-16 stream is read as one; the reference
  // reads the text it gives.
  const std::optional<std::string> decoded = convert::testing::DecodedText(text, settings);
  convert::testing::ReferencePicked expected;
  if (decoded) {
    expected = settings.mode == convert::Mode::kJsonLines
                   ? convert::testing::ReferenceJsonLines(*decoded, settings, form)
                   : convert::testing::ReferencePick(*decoded, settings, form);
  }
  if (got.out != expected.out || refused != expected.refused) std::abort();
  return 0;
}
