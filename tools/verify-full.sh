#!/usr/bin/env bash
# Compares the time rules with the C library for every one of the 2^32 values
# in every reference zone, on all cores. Needs a build in build/ (tools/test.sh
# makes one). Takes about an hour and a quarter on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
verify=build/tests/timerules/verify_timerules
[ -x "$verify" ] || { echo "no $verify: run tools/test.sh first" >&2; exit 2; }

chunks=32  # per zone; each chunk is one process, so TZ stays its own
chunk_size=$(( (1 << 32) / chunks ))
log=$(mktemp)
start=$(date +%s)
for zone in $("$verify" --zones); do
  for ((i = 0; i < chunks; i++)); do
    from=$(( -(1 << 31) + i * chunk_size ))
    echo "$zone $from $(( from + chunk_size - 1 ))"
  done
done | xargs -P "$(nproc)" -L 1 "$verify" --zone >"$log" 2>&1 && status=0 || status=$?
elapsed=$(( $(date +%s) - start ))

grep MISMATCH "$log" | head -n 20 || true
awk '/values compared/ { n += $(NF-4); m += $(NF-1) }
     END { printf "%d values compared, %d mismatches\n", n, m }' "$log"
echo "elapsed: ${elapsed} s on $(nproc) cores"
rm -f "$log"
exit "$status"
