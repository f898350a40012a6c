#!/usr/bin/env bash
# Kolvane without a router: starts the router simulator on a free loopback
# port with empty passwords and the given listing, then Kolvane with the
# simulator's address in its address field. Closing Kolvane stops the
# simulator; so does stopping this script.
# Usage: demo.sh KOLVANE KOLVANE-ROUTERSIM LISTING
set -euo pipefail
kolvane=$1 simulator=$2 listing=$3

source "$(dirname "$0")/lib/desktop.sh"
log=$(mktemp -t kolvane-demo.XXXXXX)
simulator_pid='' kolvane_pid=''
stop_at_exit kolvane_pid simulator_pid
remove_at_exit "$log"
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Port 0: the simulator takes a free port and prints it, so a busy port or a
# second demo never gets in the way. Its lines also reach the terminal.
if ! start_simulator --echo "$simulator" "$log" --listing "$listing"; then
  echo "demo: the router simulator did not start." >&2
  exit 1
fi

echo "demo: the simulated router is at 127.0.0.1:$port and both its passwords are empty."
echo "demo: press the open hand to read its providers; close Kolvane to end the demo."
"$kolvane" --address "127.0.0.1:$port" &
kolvane_pid=$!
status=0
wait "$kolvane_pid" || status=$?
kolvane_pid=''
exit "$status"
