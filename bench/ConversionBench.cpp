// The tool's conversion and reading against the C library's, per value, on
// the same values: a spread over the whole 32-bit range. Both sides write
// their text into a buffer on the stack; neither allocates.
//
//   build/bench/conversion_bench
#include <benchmark/benchmark.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "LocalTime.h"
#include "ValueText.h"

namespace {

constexpr int kValueCount = 4096;

// Every representable value of the zone, evenly spread.
std::vector<std::int32_t> SpreadValues(std::int32_t first) {
  std::vector<std::int32_t> values;
  // Taken in 64 bits, since from INT32_MIN the difference is 4294967295, more than an int32 holds.
  // The division rounds down, so the last value stays in range: from -32400 the step is 524295 and
  // value 4095 is 2146955625.
  const std::int64_t step = (std::int64_t{INT32_MAX} - first) / kValueCount;
  for (int i = 0; i < kValueCount; ++i) {
    values.push_back(static_cast<std::int32_t>(first + i * step));
  }
  return values;
}

struct Zone {
  timerules::ZoneSettings settings;
  const char* posixTz;  // the same zone for the C library
};
// Both halves of an entry must describe one zone, or the two sides convert to different times. The
// offset is in seconds with the sign TZ uses, positive west of Greenwich: JST-9 is -9 * 3600 =
// -32400. The benchmarks' Arg is an index into this array.
const std::array<Zone, 2> kZones = {{
    {{-32400, false}, "JST-9"},
    {{18000, true}, "EST5EDT,M4.1.0/2,M10.5.0/3"},
}};

void SetZoneLabel(benchmark::State& state, const Zone& zone) {
  state.SetLabel(zone.posixTz);
  state.SetItemsProcessed(state.iterations() * kValueCount);
}

void ToolConversion(benchmark::State& state) {
  const Zone& zone = kZones.at(static_cast<std::size_t>(state.range(0)));
  // Starting at the offset makes the first value 1970-01-01 00:00:00 local time; the loop
  // dereferences each result without a check, so it needs values that have one.
  const std::vector<std::int32_t> values = SpreadValues(zone.settings.offset);
  for (auto _ : state) {
    for (const std::int32_t value : values) {
      const auto time = timerules::ValueToLocalTime(value, zone.settings);
      std::array<char, timerules::kLocalTimeTextCapacity> text;
      benchmark::DoNotOptimize(timerules::WriteLocalTimeText(*time, text));
      // Marks the buffer itself as used, so the compiler can't drop the writes into it.
      benchmark::DoNotOptimize(text);
    }
  }
  SetZoneLabel(state, zone);
}

void LibcConversion(benchmark::State& state) {
  const Zone& zone = kZones.at(static_cast<std::size_t>(state.range(0)));
  const std::vector<std::int32_t> values = SpreadValues(zone.settings.offset);
  setenv("TZ", zone.posixTz, 1);
  // localtime_r need not read TZ itself, so the zone is loaded here, outside the timed loop.
  tzset();
  for (auto _ : state) {
    for (const std::int32_t value : values) {
      const std::time_t t = value;
      std::tm local{};
      localtime_r(&t, &local);
      std::array<char, 32> text;
      benchmark::DoNotOptimize(
          std::strftime(text.data(), text.size(), "%a %b %d %H:%M:%S %Y\n", &local));
      benchmark::DoNotOptimize(text);
    }
  }
  unsetenv("TZ");
  SetZoneLabel(state, zone);
}

std::vector<std::string> SampleTexts() {
  std::vector<std::string> texts;
  // Covers negative values too, from "-2147483648" in steps of 1048575; the texts are built before
  // timing starts.
  for (const std::int32_t value : SpreadValues(INT32_MIN)) {
    texts.push_back(std::to_string(value));
  }
  return texts;
}

void ToolReadValue(benchmark::State& state) {
  const std::vector<std::string> texts = SampleTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(valuetext::ReadValue(text));
  }
  state.SetItemsProcessed(state.iterations() * kValueCount);
}

void LibcStrtol(benchmark::State& state) {
  const std::vector<std::string> texts = SampleTexts();
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(std::strtol(text.c_str(), nullptr, 10));
    }
  }
  state.SetItemsProcessed(state.iterations() * kValueCount);
}

BENCHMARK(ToolConversion)->Arg(0)->Arg(1);
BENCHMARK(LibcConversion)->Arg(0)->Arg(1);
BENCHMARK(ToolReadValue);
BENCHMARK(LibcStrtol);

}  // namespace

BENCHMARK_MAIN();
