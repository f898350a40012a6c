#!/usr/bin/env bash
# Start-up and peak memory of Kolvane beside the one-label program, on the X
# display this runs in (scripts/bench.sh starts it under xvfb-run). Prints
# rows of the budget table.
# Arguments: build directory, simulator, listing of 10k lines, runs.
set -euo pipefail
build=$1 simulator=$2 listing=$3 runs=$4
timer=$build/bench/kolvane_map_timer
kolvane=$build/ui/kolvane
label=$build/bench/kolvane_label_window
helpers=$(cd "$(dirname "$0")/../scripts/lib" && pwd)/desktop.sh
source "$helpers"
work=$(mktemp -d)
simulator_pid=''
stop_at_exit simulator_pid
remove_at_exit "$work"
export XDG_RUNTIME_DIR=$work

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
row() { # figure measured anchor budget-limit unit direction(le|ge)
  awk -v f="$1" -v m="$2" -v a="$3" -v lim="$4" -v unit="$5" -v dir="$6" 'BEGIN {
    r = m / a; ok = (dir == "le") ? r <= lim : r >= lim
    printf "%s\t%.1f %s\t%.1f %s\t%.2f\t%s %.1f x\t%s\n", f, m, unit, a, unit, r,
      (dir == "le") ? "<=" : ">=", lim, ok ? "pass" : "FAIL" }'
}

# Interleaved: label, Kolvane, label, Kolvane...
for ((i = 0; i < runs; i++)); do
  "$timer" "$label" >>"$work/label" 2>/dev/null
  "$timer" "$kolvane" >>"$work/kolvane" 2>/dev/null
done
label_ms=$(awk '{print $1 * 1000}' "$work/label" | median)
kolvane_ms=$(awk '{print $1 * 1000}' "$work/kolvane" | median)
label_mib=$(awk '{print $2 / 1024}' "$work/label" | median)
kolvane_mib=$(awk '{print $2 / 1024}' "$work/kolvane" | median)
row "start-up to a mapped window" "$kolvane_ms" "$label_ms" 1.3 ms le
row "peak memory, idle" "$kolvane_mib" "$label_mib" 1.2 MiB le

# Kolvane reads a 10k-line listing from the simulator, typed in as a person would.
start_simulator "$simulator" "$work/simulator.log" --user-password user --admin-password admin \
  --listing "$listing" --transcript "$work/transcript.txt" ||
  { echo "the router simulator did not start" >&2; exit 1; }
cat >"$work/read-list.sh" <<SCRIPT
source "$helpers"
fill_in \$MAPPED_WINDOW 100 38 "127.0.0.1:$port"
fill_in \$MAPPED_WINDOW 100 74 user
fill_in \$MAPPED_WINDOW 200 74 admin
click_in \$MAPPED_WINDOW 274 74
for _ in \$(seq 600); do grep -q '^session ended' "$work/simulator.log" && exit 0; sleep 0.1; done
exit 1
SCRIPT
read -r _ after_kib < <("$timer" --then "bash $work/read-list.sh" "$kolvane" 2>/dev/null)
grep -q '^line admin "show config"' "$work/transcript.txt" && grep -q '^end quit' "$work/transcript.txt" ||
  { echo "the listing was not read to its end" >&2; exit 1; }
row "peak memory, after a 10k-line listing" "$(awk -v k="$after_kib" 'BEGIN {print k / 1024}')" \
  "$label_mib" 1.2 MiB le
