// Values and dates inside text on arbitrary streams, against the reference
// that holds the whole text: every picking mode and answer form, blocks and
// reads of any size, --strict's places. Every byte must come out as the
// reference writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Converted.h"
#include "FilterZone.h"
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
  const convert::testing::ReferencePicked expected =
      decoded ? convert::testing::ReferencePick(*decoded, settings)
              : convert::testing::ReferencePicked{};
  if (got.out != expected.out || refused != expected.refused) std::abort();
  return 0;
}
