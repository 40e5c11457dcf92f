#!/usr/bin/env bash
# Start-up time and peak memory of the tool against a bare Qt Widgets window
# of the same size (bench/Baseline.cpp), built the same way.
#   bash bench/startup.sh [RUNS]        default 15 runs of each, alternated
# Time: from exec until the window is mapped on an Xvfb display, seen from
# outside with xdotool. Memory: peak resident set (VmHWM) once it is mapped.
# Builds build/ with the benchmarks first; needs Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/setup.sh
horvande_bench_build
runs=${1:-15}
tool=build/qt/horvande
baseline=build/bench/horvande_baseline
for program in "$tool" "$baseline"; do
  [ -x "$program" ] || { echo "no $program: run tools/test.sh first" >&2; exit 2; }
done

. tools/xvfb.sh
tool_runs=$(mktemp)
baseline_runs=$(mktemp)
running=
errors=$(mktemp)
stop() {
  [ -z "$running" ] || kill "$running" 2>/dev/null || true
  horvande_xvfb_stop
  rm -f "$tool_runs" "$baseline_runs"
}
trap stop EXIT
horvande_xvfb_start
export QT_QPA_PLATFORM=xcb TZ=JST-9

# One run: prints "milliseconds kilobytes".
measure() {
  local program=$1 title=$2 start pid now
  start=$(date +%s%N)
  "$program" 2>"$errors" &
  pid=$!
  running=$pid
  local deadline=$((start + 20000000000))  # 20 s
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    if [ "$(date +%s%N)" -gt "$deadline" ]; then
      echo "$program: no window within 20 s" >&2
      cat "$errors" >&2
      return 1
    fi
    sleep 0.002
  done
  now=$(date +%s%N)
  sleep 0.3  # let it settle, then read its peak
  local peak
  peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  running=
  echo "$(( (now - start) / 1000000 )) $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "$tool" Horvande >/dev/null  # warm the caches once for both
measure "$baseline" Baseline >/dev/null
for ((i = 0; i < runs; i++)); do
  measure "$tool" Horvande >>"$tool_runs"
  measure "$baseline" Baseline >>"$baseline_runs"
done

tool_ms=$(cut -d' ' -f1 "$tool_runs" | median)
tool_kb=$(cut -d' ' -f2 "$tool_runs" | median)
base_ms=$(cut -d' ' -f1 "$baseline_runs" | median)
base_kb=$(cut -d' ' -f2 "$baseline_runs" | median)
printf '%-10s %8s %12s\n' "" "start ms" "peak RSS kB"
printf '%-10s %8s %12s\n' tool "$tool_ms" "$tool_kb" baseline "$base_ms" "$base_kb"
awk -v a="$tool_ms" -v b="$base_ms" -v c="$tool_kb" -v d="$base_kb" \
  'BEGIN { printf "ratio tool/baseline: start-up %.2f, memory %.2f (%d runs each)\n", a / b, c / d, '"$runs"' }'
