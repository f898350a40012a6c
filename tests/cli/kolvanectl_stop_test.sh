#!/usr/bin/env bash
# kolvanectl stopped before its sessions are done: by SIGTERM, SIGINT or
# SIGHUP, and by the run's time limit. A relay in front of the simulator
# holds the router's output at a chosen moment; kolvanectl must close the
# connection without typing anything more, say on standard error whether the
# provider's commands had gone out, and exit with its own status (128 + the
# signal's number, or 2), not die of the signal.
# Arguments: kolvanectl, kolvane-routersim, the tests/data folder.
set -uo pipefail
kolvanectl=$1 simulator=$2 data=$3
source "$(dirname "$0")/ctl_scenarios.sh"

# start_ctl ARGUMENT...: kolvanectl through the relay, in the background
# under a launcher that tells an exit from a death by signal; sets ctl_pid
# (kolvanectl's own) and launcher_pid.
start_ctl() {
  rm -f "$work/pid" "$work/ended"
  python3 - "$work" "$kolvanectl" --address "127.0.0.1:$relay_port" "$@" <<'PY' &
import os, subprocess, sys
work = sys.argv[1]
with open(f"{work}/out", "wb") as out, open(f"{work}/err", "wb") as err:
    child = subprocess.Popen(sys.argv[2:], stdin=subprocess.DEVNULL, stdout=out, stderr=err)
    with open(f"{work}/pid.new", "w") as pid:
        pid.write(str(child.pid))
    os.rename(f"{work}/pid.new", f"{work}/pid")
    code = child.wait()
with open(f"{work}/ended", "w") as ended:
    ended.write(f"exit {code}" if code >= 0 else f"killed by {-code}")
PY
  launcher_pid=$!
  await test -s "$work/pid" || { echo "kolvanectl did not start" >&2; exit 1; }
  ctl_pid=$(<"$work/pid")
}
# finish_ctl: waits for kolvanectl to end; sets ended, out and err.
finish_ctl() {
  wait "$launcher_pid"
  ended=$(<"$work/ended") out=$(<"$work/out") err=$(<"$work/err")
}
connection_of() { sed -n "/^connection $1\$/,/^connection /p" "$work/transcript.txt"; }
# The administrator lines typed in connection N, the empty ones left out.
commands_of() { connection_of "$1" | grep '^line admin "[^"]' || true; }
# no_more_typed N LAST: connection N typed LAST as its last non-empty line,
# then was closed by kolvanectl; no connection came after it.
no_more_typed() {
  local last
  last=$(connection_of "$1" | grep '^line .*"[^"]' | tail -n 1)
  [[ $last == "$2" ]] || fail "connection $1 typed '$last' last, want '$2'"
  grep -qx 'end peer-closed' <(connection_of "$1") || fail "connection $1 not closed by kolvanectl"
  grep -q "^connection $(($1 + 1))\$" "$work/transcript.txt" && fail "a session opened after the stop"
  return 0
}

# MOMENT | CONNECTION | PATTERN | LAST LINE TYPED | STANDARD OUTPUT | WHAT STANDARD ERROR SAYS WAS SENT
moments=$(cat <<'TABLE'
reading the list|1|show config\r|line admin "show config"||No connect command had been sent.
logging in for the commands|2|administrator\r|line user "administrator"||No connect command had been sent.
after the commands went out|2|connect 2\r|line admin "connect 2"|connect command sent for ソラ通信 (pp 2)|The connect command for ソラ通信 (pp 2) had been sent.
TABLE
)
for signal in TERM INT HUP; do
  number=$(kill -l "$signal")
  while IFS='|' read -r moment connection pattern last want_out sent; do
    before=$failures scenario="SIG$signal $moment"
    simulate shift-jis-names.txt
    hold "$connection" "$pattern"
    start_ctl connect 2 --password-file "$passwords"
    await held "$connection" || fail "the session never got there"
    kill -s "$signal" "$ctl_pid"
    finish_ctl
    [[ $ended == "exit $((128 + number))" ]] || fail "$ended, want exit $((128 + number)); stderr: $err"
    [[ $err == "kolvanectl: stopped by SIG$signal; the connection was closed. $sent" ]] ||
      fail "stderr: $err"
    [[ $out == "$want_out" ]] || fail "stdout: $out"
    no_more_typed "$connection" "$last"
    [[ $failures -eq $before ]] && pass
  done <<<"$moments"
done

before=$failures scenario='a signal during a list'
simulate shift-jis-names.txt
hold 1 'show config\r'
start_ctl list --password-file "$passwords"
await held 1 || fail "the session never got there"
kill -s TERM "$ctl_pid"
finish_ctl
[[ $ended == "exit 143" ]] || fail "$ended, want exit 143"
[[ $err == "kolvanectl: stopped by SIGTERM; the connection was closed." ]] || fail "stderr: $err"
[[ -z $out ]] || fail "stdout: $out"
[[ $failures -eq $before ]] && pass

# The limit counts from the start of the run: a listing session slowed by the
# simulator's trickle, then a provider session that never ends. Were the
# limit per session, the run would end a whole limit after the second began.
limit=5
before=$failures scenario="the time limit covers the whole run (--time-limit $limit)"
simulate shift-jis-names.txt --fault trickle-after-listing --fault-connections 1 \
  --trickle-bytes 500 --trickle-interval 3
hold 2 'administrator\r'
started=$EPOCHREALTIME
start_ctl connect 2 --password-file "$passwords" --time-limit "$limit"
await held 2 || fail "the second session never got there"
second=$EPOCHREALTIME
finish_ctl
finished=$EPOCHREALTIME
[[ $ended == "exit 2" ]] || fail "$ended, want exit 2"
[[ $err == "kolvanectl: the run did not end within $limit seconds; the connection was closed. No connect command had been sent." ]] ||
  fail "stderr: $err"
python3 - "$started" "$second" "$finished" "$limit" <<'PY' || fail "see above"
import sys
started, second, finished, limit = map(float, sys.argv[1:])
run, first = finished - started, second - started
if first < 1:
    sys.exit(f"  the listing took {first:.1f} s: too quick to tell")
if not limit <= run < first + limit - 0.5:
    sys.exit(f"  ended {run:.1f} s after the start, the second session {first:.1f} s after it")
PY
no_more_typed 2 'line user "administrator"'
[[ $failures -eq $before ]] && pass

before=$failures scenario='the time limit after the commands went out'
simulate shift-jis-names.txt
hold 2 'connect 2\r'
start_ctl connect 2 --password-file "$passwords" --time-limit 2
finish_ctl
[[ $ended == "exit 2" ]] || fail "$ended, want exit 2"
[[ $err == "kolvanectl: the run did not end within 2 seconds; the connection was closed. The connect command for ソラ通信 (pp 2) had been sent." ]] ||
  fail "stderr: $err"
[[ $out == 'connect command sent for ソラ通信 (pp 2)' ]] || fail "stdout: $out"
no_more_typed 2 'line admin "connect 2"'
[[ $failures -eq $before ]] && pass

stop_relay
stop_simulator
echo "$failures failure(s)"
[[ $failures -eq 0 ]]
