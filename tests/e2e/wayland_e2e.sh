#!/usr/bin/env bash
# The real program natively on Wayland, against the router simulator: a
# whole session as in window_e2e.sh, with empty passwords, on a compositor of its own (run it
# under tests/ui/under_weston.sh), driven through the accessibility bus of a
# private D-Bus session that this script starts. Checks that Kolvane names
# itself to the compositor with its desktop entry's id, and keeps the
# simulator's transcript and a screenshot.
# Arguments: at-spi-bus-launcher, kolvane, kolvane-routersim, the listing
# file, the application id, where to put the screenshot and the transcript.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/desktop.sh"
rerun_on_private_bus -- "$@"
launcher=$1 kolvane=$2 simulator=$3 listing=$4 app_id=$5 screenshot=$6 transcript=$7
work=$(mktemp -d)
launcher_pid='' simulator_pid='' kolvane_pid=''
stop_at_exit kolvane_pid simulator_pid launcher_pid
remove_at_exit "$work"
rm -f "$transcript"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$launcher" >/dev/null 2>&1 &
launcher_pid=$!
await on_session_bus org.a11y.Bus || fail "the AT-SPI bus did not start"

# Empty passwords: a password field gives nothing to the bus, nor takes it.
start_simulator "$simulator" "$work/simulator.log" --listing "$listing" \
  --transcript "$work/transcript.txt" || fail "the simulator did not start"

# The protocol log shows what Kolvane tells the compositor about its windows.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=1 "$kolvane" 2>"$work/wayland.log" &
kolvane_pid=$!
# The system's Python, which has pyatspi, whatever python3 comes first.
"$here/wayland_session.py" "127.0.0.1:$port" "$work/simulator.log" "$screenshot" ||
  fail "the session through the accessibility bus did not go through"
grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$work/wayland.log" ||
  fail "Kolvane did not name itself $app_id: $(grep -o 'set_app_id([^)]*)' "$work/wayland.log" | head -n 1)"
grep -q 'wl_surface@[0-9]*\.attach' "$work/wayland.log" || fail "Kolvane drew nothing on the compositor"

stop_now kolvane_pid
cp "$work/transcript.txt" "$transcript"
echo "PASS: a listing session and a connect session ran natively on Wayland, app id $app_id"
