#!/usr/bin/env bash
# Start-up time and peak memory of the tool against a bare Qt Widgets window
# of the same size (bench/Baseline.cpp), built the same way.
#   bash bench/startup.sh [RUNS]        default 15 runs of each, alternated
# Time: from exec until the window is mapped on an Xvfb display, seen from
# outside with xdotool. Memory: peak resident set (VmHWM) once it is mapped.
# Needs a build in build/ (tools/test.sh makes one), Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
tool=build/app/horvande
baseline=build/bench/horvande_baseline
for program in "$tool" "$baseline"; do
  [ -x "$program" ] || { echo "no $program: run tools/test.sh first" >&2; exit 2; }
done

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb TZ=JST-9
sleep 1

# One run: prints "milliseconds kilobytes".
measure() {
  local program=$1 title=$2 start pid now
  start=$(date +%s%N)
  "$program" 2>/dev/null &
  pid=$!
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do sleep 0.002; done
  now=$(date +%s%N)
  sleep 0.3  # let it settle, then read its peak
  local peak
  peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(( (now - start) / 1000000 )) $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

tool_runs=$(mktemp)
baseline_runs=$(mktemp)
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$tool_runs" "$baseline_runs"' EXIT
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
