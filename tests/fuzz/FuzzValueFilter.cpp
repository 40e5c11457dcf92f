// Both filters on arbitrary streams, against the one-line-at-a-time
// references: small blocks, reads of any size, with and without --strict,
// and --to-value, whose every line must read as the same text given as an
// argument. Every line must come out once, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "DateFilter.h"
#include "FilterZone.h"
#include "MemoryStreams.h"
#include "Output.h"
#include "ReferenceFilter.h"
#include "ValueFilter.h"
#include "Zone.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::UseFilterZoneOnce();
  if (size < 2) return 0;
  // Two bytes choose how the stream arrives; the rest is the stream.
  convert::FilterSettings settings;
  settings.block = 1 + data[0] % 64;
  const bool dates = (data[0] & 0x80) != 0;
  settings.strict = (data[1] & 1) != 0;
  settings.zone = timerules::CurrentZoneSettings();  // the reference's
  const std::vector<std::size_t> reads = {std::size_t{1} + (data[1] >> 1) % 16,
                                          std::size_t{1} + (data[1] >> 4), 64};
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);

  convert::testing::MemorySource in(text, reads);
  convert::testing::MemorySink sink;
  convert::Output out(sink, 32);
  std::vector<std::uint64_t> refused;
  const int error =
      dates ? convert::FilterDates(
                  in, out, settings.block,
                  [&](std::uint64_t line, std::string_view, const convert::Refusal&) {
                    refused.push_back(line);
                  },
                  settings.zone)
            : convert::FilterValues(in, out, settings,
                                    [&](std::uint64_t line, std::string_view, convert::ValueFault) {
                                      refused.push_back(line);
                                    });
  if (error != 0) std::abort();
  out.Flush();
  const convert::testing::ReferenceOutput expected =
      dates ? convert::testing::ReferenceDates(text)
            : convert::testing::ReferenceFilter(text, settings.strict);
  if (sink.text != expected.out || refused != expected.refused) std::abort();
  return 0;
}
