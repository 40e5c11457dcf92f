// Both filters on arbitrary streams, against the one-line-at-a-time
// references: small blocks, reads of any size, with and without --strict,
// and --to-value, whose every line must read as the same text given as an
// argument. Every line must come out once, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Converted.h"
#include "FilterZone.h"
#include "ReferenceFilter.h"
#include "Settings.h"
#include "Zone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::UseFilterZoneOnce();
  if (size < 2) return 0;
  // Two bytes choose how the stream arrives; the rest is the stream.
  convert::Settings settings;
  settings.block = 1 + data[0] % 64;
  const bool dates = (data[0] & 0x80) != 0;
  settings.toValue = dates;
  settings.strict = (data[1] & 1) != 0;
  settings.zone = timerules::CurrentZoneSettings();  // the reference's
  const std::vector<std::size_t> reads = {std::size_t{1} + (data[1] >> 1) % 16,
                                          std::size_t{1} + (data[1] >> 4), 64};
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

  const convert::testing::Converted got = convert::testing::Convert(text, settings, reads);
  if (got.error != 0) std::abort();
  // A stream with any sign of UTF-16 is read as it, or refused whole; the
  // references read the text it gives.
  const std::optional<std::string> decoded = convert::testing::DecodedText(text, settings);
  convert::testing::ReferenceOutput expected;
  if (decoded) {
    expected = dates ? convert::testing::ReferenceDates(*decoded)
                     : convert::testing::ReferenceFilter(*decoded, settings.strict);
  }
  if (got.out != expected.out || convert::testing::LinesOf(got.places) != expected.refused) {
    std::abort();
  }
  return 0;
}
