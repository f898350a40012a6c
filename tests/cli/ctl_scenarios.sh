# What the scripts that run the real kolvanectl against kolvane-routersim
# share: a scratch folder, a password file, no keyring, the simulator, and
# the failure count. Sourced after kolvanectl, simulator and data are set.
# A script run on a private bus of its own (rerun_on_private_bus, which sets
# KOLVANE_PRIVATE_BUS) keeps it.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/lib/desktop.sh"
work=$(mktemp -d)
simulator_pid=''
stop_at_exit simulator_pid
remove_at_exit "$work"
# No keyring here: the scenarios must not touch the user's own. The keyring
# path has a test of its own.
if [[ -z ${KOLVANE_PRIVATE_BUS:-} ]]; then
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
fi

user_pw='Usr-q7Rk2' admin_pw='Adm-W4zt9'
passwords=$work/passwords
printf '%s\n%s\n' "$user_pw" "$admin_pw" >"$passwords"
chmod 600 "$passwords"

failures=0 scenario=''
fail() { echo "FAIL $scenario: $*"; failures=$((failures + 1)); }
pass() { echo "PASS $scenario"; }

stop_simulator() { stop_now simulator_pid; }

# simulate LISTING [OPTION...]: a fresh simulator with the two passwords;
# LISTING is a file of the tests/data folder, or a path. The listing's own
# secrets (its PPP logins' passwords and its encrypted console passwords)
# go to $work/secrets, for the scenarios to look for.
simulate() {
  stop_simulator
  local listing=$1
  [[ $listing == /* ]] || listing=$data/$listing
  awk '$1 == "pp" && $2 == "auth" && $3 == "myname" { print $5 }
       $2 == "password" && $3 == "encrypted" { print $4 }' "$listing" >"$work/secrets"
  rm -f "$work/transcript.txt"
  start_simulator "$simulator" "$work/simulator.log" --user-password "$user_pw" \
    --admin-password "$admin_pw" --listing "$listing" --transcript "$work/transcript.txt" \
    "${@:2}" || { echo "the simulator did not start" >&2; exit 1; }
}

# hold CONNECTION PATTERN: a holding relay (holding_relay.py) in front of the
# simulator, which stops passing the router's output to connection number
# CONNECTION once kolvanectl has sent PATTERN there; sets relay_pid and
# relay_port. held CONNECTION tells whether it holds it now; release lets the
# held output through.
relay_pid=''
stop_at_exit relay_pid
stop_relay() { stop_now relay_pid; }
hold() {
  stop_relay
  : >"$work/relay.log"
  python3 "$here/holding_relay.py" "$port" "$1" "$2" >"$work/relay.log" &
  relay_pid=$!
  await grep -q '^port ' "$work/relay.log" || { echo "the relay did not start" >&2; exit 1; }
  relay_port=$(sed -n 's/^port //p' "$work/relay.log")
}
held() { grep -qx "held $1" "$work/relay.log"; }
release() { kill -USR1 "$relay_pid"; }

# serve_on_bus SERVICE LOG MODE [ARGUMENT...]: a fresh fake D-Bus service
# (a script of this folder) on the test's own bus, in MODE, writing what it
# receives to LOG; back once it says it is ready. One at a time.
fake_service_pid=''
stop_at_exit fake_service_pid
serve_on_bus() {
  leave_bus
  : >"$2"
  "$here/$1" "$3" "$2" "${@:4}" 2>>"$2.err" &
  fake_service_pid=$!
  await grep -qx ready "$2" || { cat "$2.err"; exit 1; }
}
leave_bus() { stop_now fake_service_pid; }
