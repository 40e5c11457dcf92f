// Values and dates inside text on arbitrary streams, against the reference
// that holds the whole text: every picking mode and answer form, blocks and
// reads of any size, --strict's places. Every byte must come out as the
// reference writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "FilterZone.h"
#include "MemoryStreams.h"
#include "Output.h"
#include "ReferencePick.h"
#include "TextFilter.h"
#include "Zone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::UseFilterZoneOnce();
  if (size < 3) return 0;
  // Three bytes choose the settings and how the stream arrives; the rest
  // is the stream.
  convert::PickSettings settings;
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
      settings.fields = std::get<convert::FieldList>(convert::FieldList::Parse("1,3-4,6-"));
      settings.delimiter = ",; \t"[(data[1] >> 4) % 4];
      break;
    default:
      settings.fields = std::get<convert::FieldList>(convert::FieldList::Parse("-2,5"));
      break;  // runs of blanks
  }
  const std::vector<std::size_t> reads = {std::size_t{1} + data[2] % 16,
                                          std::size_t{1} + (data[2] >> 3), 64};
  const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

  convert::testing::MemorySource in(text, reads);
  convert::testing::MemorySink sink;
  convert::Output out(sink, 32);
  std::vector<convert::testing::ReferencePlace> refused;
  const int error = convert::FilterText(
      in, out, settings, [&](convert::Place place, std::string_view, const convert::Refusal&) {
        refused.push_back({place.line, place.field});
      });
  if (error != 0) std::abort();
  out.Flush();
  const convert::testing::ReferencePicked expected =
      convert::testing::ReferencePick(text, settings);
  if (sink.text != expected.out || refused != expected.refused) std::abort();
  return 0;
}
