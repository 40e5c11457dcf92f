#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and
# runs each for a bounded time, starting from the committed corpus.
#   tools/fuzz.sh [SECONDS]      default 30 s per target
# A crash stops the run; the input that caused it is left in build-fuzz/ as
# crash-*, and belongs in tests/fuzz/corpus/<target>/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
seconds=${1:-30}

horvande_install "${HORVANDE_TEST_PACKAGES[@]}" clang
# The sanitizers' and libFuzzer's runtime, of the clang that is installed.
horvande_install "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORVANDE_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target fuzzers

cd build-fuzz
# Every fuzz target tests/fuzz/CMakeLists.txt declares, with its corpus.
targets=()
for program in tests/fuzz/fuzz_*; do
  [ -x "$program" ] && [ -f "$program" ] && targets+=("${program#tests/fuzz/fuzz_}")
done
[ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets built" >&2; exit 1; }
for target in "${targets[@]}"; do
  found=$(mktemp -d)  # new inputs go here, the committed corpus stays as it is
  echo "fuzz_$target: ${seconds} s"
  log="$found.log"
  status=0
  UBSAN_OPTIONS=halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    "./tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$PWD/" "$found" "../tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::new_units_added)|ERROR|SUMMARY|Test unit written' "$log" || true
  [ "$status" -eq 0 ] || tail -n 40 "$log"
  rm -f "$log"
  rm -rf "$found"
  if [ "$status" -ne 0 ]; then
    echo "fuzz_$target failed (exit $status)" >&2
    exit "$status"
  fi
done
echo "fuzzing: no crash in ${#targets[@]} targets"
