# What the scripts that run the real kolvanectl against kolvane-routersim
# share: a scratch folder, a password file, no keyring, the simulator, and
# the failure count. Sourced after kolvanectl, simulator and data are set.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/lib/desktop.sh"
work=$(mktemp -d)
simulator_pid=''
stop_at_exit simulator_pid
remove_at_exit "$work"
# No keyring here: the scenarios must not touch the user's own. The keyring
# path has a test of its own.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus

user_pw='Usr-q7Rk2' admin_pw='Adm-W4zt9'
passwords=$work/passwords
printf '%s\n%s\n' "$user_pw" "$admin_pw" >"$passwords"
chmod 600 "$passwords"

failures=0 scenario=''
fail() { echo "FAIL $scenario: $*"; failures=$((failures + 1)); }
pass() { echo "PASS $scenario"; }

stop_simulator() {
  if [[ -n $simulator_pid ]]; then
    kill "$simulator_pid" 2>/dev/null
    wait "$simulator_pid" 2>/dev/null
    simulator_pid=''
  fi
}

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
