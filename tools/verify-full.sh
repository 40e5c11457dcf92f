#!/usr/bin/env bash
# Compares the time rules with the C library for every one of the 2^32 values
# in every reference zone, on all cores; then every installed zone's own
# rules, read from its file, at every day of the range and every second
# within an hour of each switch (verify_zone_rules, 2.5 minutes on one
# core). Needs a build in build/ (tools/test.sh makes one). Takes about 20
# minutes on two cores.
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
# Per zone and in all; %.0f, since the counts pass 2^31.
awk '/values compared/ { n[$1] += $(NF-4); m[$1] += $(NF-1); chunks[$1]++ }
     END {
       for (z in n) { printf "%-10s %d chunks, %.0f values, %.0f mismatches\n", z, chunks[z], n[z], m[z];
                      all += n[z]; bad += m[z] }
       printf "%.0f values compared, %.0f mismatches\n", all, bad
     }' "$log"
echo "elapsed: ${elapsed} s on $(nproc) cores"
rm -f "$log"
build/tests/timerules/verify_zone_rules || status=1
exit "$status"
