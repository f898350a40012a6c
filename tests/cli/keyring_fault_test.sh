#!/usr/bin/env bash
# kolvanectl and a Secret Service that misbehaves (fake_secret_service.py, on
# a private D-Bus session that starts nothing on demand): one that never
# answers and leaves the bus later, while kolvanectl is in a router session,
# and one whose every item is locked with each unlock prompt dismissed.
# Arguments: kolvanectl, kolvane-routersim, the tests/data folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/desktop.sh"
rerun_on_private_bus --config-file="$here/private_session_bus.conf" -- "$@"
kolvanectl=$1 simulator=$2 data=$3
source "$here/ctl_scenarios.sh"
unset DISPLAY WAYLAND_DISPLAY
# Under the sanitizers an answer written into a wait that is over is caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_stack_use_after_return=1

# serve MODE [DELAY]: a fresh fake Secret Service; its calls go to
# $work/service.log.
serve() { serve_on_bus fake_secret_service.py "$work/service.log" "$@"; }
calls() { grep -vx ready "$work/service.log"; }

ctl() {
  status=0
  "$kolvanectl" --address "$address" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  err=$(<"$work/err")
}
expect() { # STATUS STDERR
  [[ $status -eq $1 ]] || fail "exit code $status, want $1; stderr: $err"
  [[ $err == "$2" ]] || fail "stderr: $err"
}

# The service leaves the bus in the middle of the session, as a desktop's
# keyring may while a timer runs; it was never asked.
before=$failures scenario='--password-file: the keyring is not asked'
serve silent
simulate shift-jis-names.txt
hold 1 'show config\r'
address=127.0.0.1:$relay_port
"$kolvanectl" --address "$address" connect 2 --password-file "$passwords" </dev/null \
  >"$work/out" 2>"$work/err" &
ctl_pid=$!
await held 1 || fail "the session never got there"
leave_bus
release
wait "$ctl_pid"
status=$?
[[ $status -eq 0 ]] || fail "exit code $status: $(<"$work/err")"
[[ $(<"$work/out") == 'connect command sent for ソラ通信 (pp 2)' ]] || fail "stdout: $(<"$work/out")"
[[ -z $(calls) ]] || fail "the keyring was asked: $(calls)"
[[ $failures -eq $before ]] && pass

before=$failures scenario='a keyring that never answers takes half of the time limit'
serve silent
started=${EPOCHREALTIME//[!0-9]/} # microseconds, whatever the decimal mark
ctl connect 2 --time-limit 4
took=$((${EPOCHREALTIME//[!0-9]/} - started))
expect 6 "kolvanectl: no passwords for $address: the keyring cannot be read (the keyring did not answer within 2 seconds), standard input is no terminal to ask on, and no --password-file was given"
((took >= 2000000 && took < 3000000)) || fail "it took $((took / 1000)) ms"
grep -q . <(calls) || fail "the keyring was not asked"
[[ $failures -eq $before ]] && pass

# On a terminal kolvanectl asks once the keyring's time is over; the person
# takes longer to answer than the run has left, which does not count. The
# keyring then leaves the bus, answering kolvanectl's call with an error,
# while the listing session waits for the router.
before=$failures scenario='a keyring that answers during the router session, a slow person'
serve silent
simulate shift-jis-names.txt
hold 1 'show config\r'
address=127.0.0.1:$relay_port
"$here/on_terminal.py" "$work/pty.out" 'User password: ' "$user_pw" 4.5 \
  'Administrator password: ' "$admin_pw" 0 -- \
  "$kolvanectl" --address "$address" connect 2 --time-limit 8 &
helper_pid=$!
for _ in $(seq 200); do held 1 && break; sleep 0.1; done
held 1 || fail "the session never got there"
grep -q . <(calls) || fail "the keyring was not asked"
leave_bus
sleep 1
release
wait "$helper_pid"
status=$?
[[ $status -eq 0 ]] || fail "exit code $status: $(<"$work/pty.out")"
grep -qF 'connect command sent for ソラ通信 (pp 2)' "$work/pty.out" || fail "printed: $(<"$work/pty.out")"
[[ $failures -eq $before ]] && pass

stop_relay
address=127.0.0.1:$port
# COMMAND | STDERR: every item locked, each unlock prompt dismissed.
while IFS='|' read -r command message; do
  before=$failures scenario="a locked keyring: $command"
  serve locked 0.3
  # shellcheck disable=SC2086
  ctl $command
  expect 6 "kolvanectl: $message"
  grep -qx Prompt <(calls) || fail "no unlock prompt was asked for: $(calls)"
  [[ $failures -eq $before ]] && pass
done <<TABLE
connect 2|no passwords for $address: the keyring is locked, standard input is no terminal to ask on, and no --password-file was given
passwords forget|the keyring is locked: nothing was forgotten
TABLE

leave_bus
stop_simulator
echo "$failures failure(s)"
[[ $failures -eq 0 ]]
