#!/usr/bin/env bash
# Every budget figure beside its anchor, measured in one run on this machine,
# as a table of ratios with the budget and pass/fail. Builds what it needs in
# the default preset first, after installing what is missing (Xvfb, xdotool
# and the X11 and damage extension headers of the window timer among it).
# Usage: scripts/bench.sh [rounds]   (rounds of each start-up; 15)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/default
rounds=${1:-15}
cd "$root"

scripts/setup.sh test
cmake --preset default >/dev/null
cmake --build --preset default --target kolvane kolvane-routersim kolvane_core_budget \
  kolvanectl kolvane_label_window kolvane_window_timer kolvane_core_application \
  kolvane_peak_memory >/dev/null

source scripts/lib/desktop.sh
work=$(mktemp -d)
simulator_pid=''
stop_at_exit simulator_pid
remove_at_exit "$work"
simulator=$build/tools/routersim/kolvane-routersim

# The core: the listing reader.
"$build/bench/kolvane_core_budget" >>"$work/rows"

# Start-up and memory on Xvfb, against a one-label program; kolvanectl's
# memory against a minimal Qt Core program.
awk 'NR <= 200' tests/data/many-providers.txt >"$work/listing-10k.txt"
for ((n = 201; n <= 10000; n++)); do
  echo "ip filter $n pass 192.168.0.0/24 * tcp * www"
done >>"$work/listing-10k.txt"
# -noreset: Xvfb would otherwise reset each time a measured window closes,
# and drop the next one that connects meanwhile.
xvfb-run -a -s "-screen 0 640x480x24 -noreset" bench/program_figures.sh "$build" "$simulator" \
  "$work/listing-10k.txt" "$((rounds < 10 ? 10 : rounds))" >>"$work/rows"

awk -F '\t' 'BEGIN {
    printf "%-44s %-16s %-16s %6s  %-28s %s\n", "figure", "measured", "anchor", "ratio", "budget", "result"
  }
  { printf "%-44s %-16s %-16s %6s  %-28s %s\n", $1, $2, $3, $4, $5, $6 }' "$work/rows"
