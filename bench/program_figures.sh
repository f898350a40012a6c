#!/usr/bin/env bash
# Start-up and peak memory of Kolvane beside the one-label program, and
# kolvanectl's peak memory beside a minimal Qt Core program, on the X display
# this runs in (scripts/bench.sh starts it under xvfb-run). Prints rows of the
# budget table.
# Arguments: build directory, simulator, listing of 10k lines, runs.
set -euo pipefail
build=$1 simulator=$2 listing=$3 runs=$4
timer=$build/bench/kolvane_window_timer
kolvane=$build/ui/kolvane
label=$build/bench/kolvane_label_window
kolvanectl=$build/cli/kolvanectl
core=$build/bench/kolvane_core_application
meter=$build/bench/kolvane_peak_memory
helpers=$(cd "$(dirname "$0")/../scripts/lib" && pwd)/desktop.sh
source "$helpers"
work=$(mktemp -d)
simulator_pid=''
stop_at_exit simulator_pid
remove_at_exit "$work"
# No session bus, whatever the desktop running the benchmark has: the same
# for both programs, and nothing started on demand.
export XDG_RUNTIME_DIR=$work DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
# column FILE N SCALE: the median of column N of FILE, times SCALE.
column() { awk -v n="$2" -v s="$3" '{print $n * s}' "$1" | median; }
kib=0.0009765625 # MiB per KiB
row() { # figure measured anchor budget-limit unit direction(le|ge)
  awk -v f="$1" -v m="$2" -v a="$3" -v lim="$4" -v unit="$5" -v dir="$6" 'BEGIN {
    r = m / a; ok = (dir == "le") ? r <= lim : r >= lim
    printf "%s\t%.1f %s\t%.1f %s\t%.2f\t%s %.2f x\t%s\n", f, m, unit, a, unit, r,
      (dir == "le") ? "<=" : ">=", lim, ok ? "pass" : "FAIL" }'
}

# Interleaved: label, Kolvane, label, Kolvane... in English, then with the
# label showing Japanese on a Japanese desktop.
for ((i = 0; i < runs; i++)); do
  "$timer" "$label" >>"$work/label" 2>/dev/null
  "$timer" "$kolvane" >>"$work/kolvane" 2>/dev/null
done
for ((i = 0; i < runs; i++)); do
  LANG=ja_JP.UTF-8 "$timer" "$label" コルヴァーネ >>"$work/label-ja" 2>/dev/null
  LANG=ja_JP.UTF-8 "$timer" "$kolvane" >>"$work/kolvane-ja" 2>/dev/null
done
label_mib=$(column "$work/label" 3 $kib)
row "start-up to a mapped window" "$(column "$work/kolvane" 1 1000)" \
  "$(column "$work/label" 1 1000)" 1.3 ms le
row "start-up to the first paint" "$(column "$work/kolvane" 2 1000)" \
  "$(column "$work/label" 2 1000)" 1.15 ms le
row "peak memory, idle" "$(column "$work/kolvane" 3 $kib)" "$label_mib" 1.15 MiB le
row "peak memory in Japanese, idle" "$(column "$work/kolvane-ja" 3 $kib)" \
  "$(column "$work/label-ja" 3 $kib)" 1.3 MiB le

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
read -r _ _ after_kib < <("$timer" --then "bash $work/read-list.sh" "$kolvane" 2>/dev/null)
grep -q '^line admin "show config"' "$work/transcript.txt" && grep -q '^end quit' "$work/transcript.txt" ||
  { echo "the listing was not read to its end" >&2; exit 1; }
row "peak memory, after a 10k-line listing" "$(awk -v k="$after_kib" 'BEGIN {print k / 1024}')" \
  "$label_mib" 1.2 MiB le

# kolvanectl lists the same router's providers, its passwords from a file.
printf 'user\nadmin\n' >"$work/passwords"
chmod 600 "$work/passwords"
for ((i = 0; i < runs; i++)); do
  "$meter" "$core" >>"$work/core"
  "$meter" "$kolvanectl" --address "127.0.0.1:$port" list \
    --password-file "$work/passwords" >>"$work/kolvanectl"
done
row "peak memory, kolvanectl list --password-file" "$(column "$work/kolvanectl" 1 $kib)" \
  "$(column "$work/core" 1 $kib)" 1.5 MiB le
