#!/usr/bin/env bash
# scripts/demo.sh in a real X server, as a newcomer meets it: Kolvane comes
# up with the simulator's address already in place, one press of the open
# hand reads the providers with the empty passwords, and closing Kolvane (or
# stopping the demo) leaves no simulator behind. Run it under xvfb-run.
# Arguments: demo.sh, kolvane, kolvane-routersim, listing, close_window.py.
set -euo pipefail
demo=$1 kolvane=$2 simulator=$3 listing=$4 close_window=$5
source "$(dirname "$0")/../../scripts/lib/desktop.sh"
work=$(mktemp -d)
demo_pid=''
stop_at_exit demo_pid
remove_at_exit "$work"
fail() { echo "FAIL: $*" >&2; echo "--- demo output" >&2; cat "$work/demo.log" >&2 || true; exit 1; }

printed() { grep -q "$1" "$work/demo.log"; }
port_closed() { ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }
demo_ended() { ! kill -0 "$demo_pid" 2>/dev/null; }

# Starts the demo; sets demo_pid, port and window.
start_demo() {
  : >"$work/demo.log"
  "$demo" "$kolvane" "$simulator" "$listing" >"$work/demo.log" 2>&1 &
  demo_pid=$!
  await printed 'simulated router is at' || fail "the demo did not report the simulator's address"
  port=$(sed -n 's/.*is at 127\.0\.0\.1:\([0-9]*\) .*/\1/p' "$work/demo.log")
  [[ -n $port ]] || fail "no port in the demo's output"
  window=$(await_window Kolvane) || fail "Kolvane's window did not appear"
}

# 1. One press of the hand, nothing typed; then the window is closed.
start_demo
click_in "$window" 274 74   # Get Provider List
await printed '^session ended: quit' || fail "one press did not read the provider list"
[[ $(grep -c '^session started' "$work/demo.log") -eq 1 ]] || fail "expected exactly one session"
python3 "$close_window" "$window"
await demo_ended || fail "closing Kolvane did not end the demo"
status=0
wait "$demo_pid" || status=$?
demo_pid=''
[[ $status -eq 0 ]] || fail "the demo ended with exit code $status"
await port_closed || fail "the simulator still listens on port $port after Kolvane closed"
echo "PASS: address preset, providers read with one press, simulator stopped with Kolvane"

# 2. Stopping the demo itself stops both programs.
start_demo
kill -TERM "$demo_pid"
await demo_ended || fail "the demo did not stop on SIGTERM"
demo_pid=''
await port_closed || fail "the simulator outlived the stopped demo"
await window_gone Kolvane || fail "Kolvane outlived the stopped demo"
echo "PASS: stopping the demo stops Kolvane and the simulator"

# 3. A simulator that cannot start: said plainly, and no window opens.
marker=$work/kolvane-started
stand_in=$work/kolvane-stand-in
printf '#!/bin/sh\ntouch %q\n' "$marker" >"$stand_in"
chmod +x "$stand_in"
status=0
"$demo" "$stand_in" "$simulator" "$work/no-such-listing.txt" >"$work/demo.log" 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "a failed simulator start ended the demo with $status, not 1"
printed 'router simulator did not start' || fail "the failed start was not explained"
[[ ! -e $marker ]] || fail "Kolvane was started without a simulator"
echo "PASS: a simulator that cannot start is reported and Kolvane is not started"
