// The converter driven as horvande-convert drives it, for the tests: a text
// read from memory by the program's read loop, in reads of chosen sizes,
// into an output small enough to be written often, each refusal kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Converter.h"
#include "MemoryStreams.h"
#include "Output.h"
#include "ReadLoop.h"
#include "Refusal.h"
#include "Settings.h"
#include "TextDecoder.h"

namespace convert::testing {

struct Converted {
  int error = 0;  // of the reads: 0, or an errno value
  std::string out;
  std::vector<Place> places;       // of each refusal
  std::vector<std::string> texts;  // what each refusal showed
};

inline Converted Convert(Source& in, const Settings& settings, std::size_t outputBlock = 100) {
  MemorySink sink;
  Output out(sink, outputBlock);
  Converted result;
  Converter converter(settings, out, [&](Place place, std::string_view shown, const Refusal&) {
    result.places.push_back(place);
    result.texts.emplace_back(shown);
  });
  result.error = ReadInto(in, converter, out);
  out.Flush();
  result.out = sink.text;
  return result;
}

inline Converted Convert(const std::string& text, const Settings& settings,
                         std::vector<std::size_t> reads = {}) {
  MemorySource in(text, std::move(reads));
  return Convert(in, settings);
}

// The text the converter's stage reads of `bytes`, decoded whole as the
// converter decodes it piece by piece: nothing where the stream is
// refused as UTF-16 without its mark. What a reference is handed.
inline std::optional<std::string> DecodedText(const std::string& bytes, const Settings& settings) {
  TextDecoder decoder(Utf16ProofFor(settings));
  std::string text(decoder.Feed(bytes));
  text += decoder.Finish();
  if (decoder.RefusedAsUtf16()) return std::nullopt;
  return text;
}

// The lines of each refusal.
inline std::vector<std::uint64_t> LinesOf(const std::vector<Place>& places) {
  std::vector<std::uint64_t> lines;
  lines.reserve(places.size());
  for (const Place& place : places) lines.push_back(place.line);
  return lines;
}

}  // namespace convert::testing
