#!/usr/bin/env bash
# The real program in a real X server, driven with xdotool as a person would,
# against the router simulator: read the provider list, then connect the
# first provider with "Change Default route" checked, open the Router
# console with F12, then close the window.
# Run it under xvfb-run, in English or Japanese (LANG=ja_JP.UTF-8).
# Arguments: kolvane, kolvane-routersim, the listing file, where to put the
# screenshots of the main window and the console, and where to put the
# simulator's transcript of every byte Kolvane sent.
set -euo pipefail
kolvane=$1 simulator=$2 listing=$3 screenshot=$4 console_screenshot=$5 transcript=$6
here=$(cd "$(dirname "$0")" && pwd)
rm -f "$transcript"
# The titles of the windows waited for; the main window's is its name.
case ${LANG:-} in
  ja_JP*) about_title='バージョン情報' console_title='ルータコンソール' ;;
  *) about_title='About' console_title='Router console' ;;
esac
source "$here/../../scripts/lib/desktop.sh"
work=$(mktemp -d)
simulator_pid='' kolvane_pid=''
stop_at_exit kolvane_pid simulator_pid
remove_at_exit "$work"
fail() { echo "FAIL: $*" >&2; echo "--- transcript" >&2; cat "$work/transcript.txt" >&2 || true; exit 1; }

sessions_ended() { [[ $(grep -c '^session ended' "$work/simulator.log") -ge $1 ]]; }

start_simulator "$simulator" "$work/simulator.log" --user-password user --admin-password admin \
  --listing "$listing" --transcript "$work/transcript.txt" || fail "the simulator did not start"

"$kolvane" &
kolvane_pid=$!
window=$(await_window Kolvane) || fail "Kolvane's window did not appear"

# Points are in the window's client area, as the window's layout gives them.
click() { click_in "$window" "$@"; }
fill() { fill_in "$window" "$@"; }

fill 100 38 "127.0.0.1:$port"   # Edit1
fill 100 74 user                # Edit2
fill 200 74 admin               # Edit3
click 274 74                    # Get Provider List
await sessions_ended 1 || fail "the first session did not end"
grep -q '^line admin "show config"' "$work/transcript.txt" || fail "no listing was asked for"

kolvane_running() { kill -0 "$kolvane_pid" 2>/dev/null; }

# F1 opens About; it takes the keyboard by itself, so Enter closes it even
# with the pointer resting on the main window.
xdotool mousemove --window "$window" 100 180
xdotool key F1
await window_shown "$about_title" || fail "F1 did not open About"
xdotool key Return
await window_gone "$about_title" || fail "Enter did not reach About"

# While About is open, closing the main window does nothing.
click 262 6                     # About
await window_shown "$about_title" || fail "the About label did not open About"
python3 "$here/close_window.py" "$window"
sleep 0.5
kolvane_running || fail "the main window closed behind About"
xdotool key Return
await window_gone "$about_title" || fail "Enter did not close About"

# Connect and Disconnect follow the right edge.
widening=113
xdotool windowsize "$window" $((287 + widening)) 235
await eval '[[ $(xdotool getwindowgeometry "$window" | sed -n "s/.*Geometry: \([0-9]*\)x.*/\1/p") == 400 ]]' ||
  fail "the window was not widened"
sleep 0.3
click 8 164                     # Change Default route
click $((216 + widening)) 120   # Connect, moved with the right edge
await sessions_ended 2 || fail "the second session did not end"
expected='line admin "pp select 2"
line admin "ip pp route delete default"
line admin "pp select 1"
line admin "ip pp route add net default 1"
line admin "connect 1"
line admin "pp select 1"
line admin "isdn auto disconnect on"'
commands=$(sed -n '/^connection 2/,$p' "$work/transcript.txt" | grep '^line admin "[^"]' |
  grep -v '^line admin "quit"')
[[ $commands == "$expected" ]] || fail "connect typed:
$commands"

import -window "$window" "$screenshot"

# F12 opens the Router console over the two sessions just held.
xdotool key F12
console_window=$(await_window "$console_title") || fail "F12 did not open the Router console"
sleep 0.5
import -window "$console_window" "$console_screenshot"

python3 "$here/close_window.py" "$window"
status=0
wait "$kolvane_pid" || status=$?
kolvane_pid=''
[[ $status -eq 0 ]] || fail "kolvane ended with exit code $status"
cp "$work/transcript.txt" "$transcript"
echo "PASS: list read, provider connected, console shown, window closed with exit code 0"
