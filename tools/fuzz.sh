#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and
# runs each for a bounded time, starting from the committed corpus.
#   tools/fuzz.sh [SECONDS]      default 30 s per target
# As many targets run at a time as there are cores. A crash fails the run;
# the input that caused it is left in build-fuzz/ as crash-*, and belongs in
# tests/fuzz/corpus/<target>/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
seconds=${1:-30}

horvande_fuzz_configure
cmake --build build-fuzz --parallel "$(nproc)" --target fuzzers

cd build-fuzz
# Every fuzz target tests/fuzz/CMakeLists.txt declares, with its corpus.
targets=()
for program in tests/fuzz/fuzz_*; do
  [ -x "$program" ] && [ -f "$program" ] && targets+=("${program#tests/fuzz/fuzz_}")
done
[ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets built" >&2; exit 1; }

# One target's run, its summary kept in LOG.status-and-summary files: new
# inputs go to a folder of its own, the committed corpus stays as it is.
fuzz_one() {
  local target=$1 log=$2 found status=0
  found=$(mktemp -d)
  UBSAN_OPTIONS=halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    "./tests/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$PWD/" "$found" "../tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  rm -rf "$found"
  echo "$status" >"$log.status"
}

# Each target is one process on one core: as many run at a time as there are
# cores, each still for its full time.
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
jobs_at_once=$(nproc)
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs_at_once" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "fuzz_$target: ${seconds} s"
  fuzz_one "$target" "$logs/$target" &
  running=$((running + 1))
done
wait || true

failed=0
for target in "${targets[@]}"; do
  log=$logs/$target
  status=$(cat "$log.status" 2>/dev/null || echo 1)
  echo "fuzz_$target:"
  grep -E '^(stat::number_of_executed_units|stat::new_units_added)|ERROR|SUMMARY|Test unit written' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "fuzz_$target failed (exit $status)" >&2
    failed=$status
  fi
done
[ "$failed" -eq 0 ] || exit "$failed"
echo "fuzzing: no crash in ${#targets[@]} targets"
