#!/usr/bin/env bash
# kolvanectl schedule against a systemctl stand-in on PATH that records its
# calls (no user manager needed), and the simulator for the provider: the
# units it writes pass systemd-analyze verify and calendar, name no password,
# and nothing is written, run or deleted when a check fails or a unit is not
# Kolvane's.
# Arguments: kolvanectl, kolvane-routersim, the tests/data folder.
set -uo pipefail
kolvanectl=$(readlink -f "$1") simulator=$2 data=$3
source "$(dirname "$0")/ctl_scenarios.sh"
simulate shift-jis-names.txt
router=127.0.0.1:$port

units=$work/config/systemd/user
mkdir -p "$work/bin"
cat >"$work/bin/systemctl" <<'SH'
#!/bin/sh
# Records each call; without a user manager, says what systemctl says.
echo "$*" >>"$STANDIN_LOG"
if [ -n "${STANDIN_NO_MANAGER:-}" ]; then
  echo 'Failed to connect to bus: No medium found' >&2
  exit 1
fi
case "$*" in
  *NextElapseUSecRealtime*) echo 'Sun 2027-01-03 23:00:00 UTC' ;;
  *"enable --now"*) [ -z "${STANDIN_ENABLE_FAILS:-}" ] || { echo 'Unit not found.' >&2; exit 5; } ;;
  *"disable --now ${STANDIN_DISABLE_FAILS:-none}") echo 'Access denied.' >&2; exit 4 ;;
esac
SH
chmod +x "$work/bin/systemctl"
export PATH=$work/bin:$PATH XDG_CONFIG_HOME=$work/config STANDIN_LOG=$work/calls

ctl() {
  status=0
  : >"$work/calls"
  timeout 30 env "${stand_in[@]}" "$kolvanectl" --address "$router" "$@" </dev/null >"$work/out" 2>"$work/err" ||
    status=$?
  out=$(<"$work/out") err=$(<"$work/err")
  if grep -rqF -e "$user_pw" -e "$admin_pw" "$work/out" "$work/err" "$work/calls" "$work/config"; then
    fail "a password was written or printed"
  fi
}
stand_in=()
calls() { cat "$work/calls"; }
files() { (cd "$units" 2>/dev/null && ls | tr '\n' ' '); }

if command -v systemd-analyze >/dev/null; then analyze=yes; else
  analyze=''
  echo "SKIP systemd-analyze verify and calendar: systemd-analyze is not installed (package systemd)"
fi
# verify_units KIND TIME: both units pass systemd-analyze, and the timer's
# OnCalendar is TIME daily.
verify_units() {
  [[ -n $analyze ]] || return 0
  systemd-analyze verify "$units/kolvane-$1.service" "$units/kolvane-$1.timer" >"$work/verify" 2>&1 ||
    fail "systemd-analyze verify: $(<"$work/verify")"
  local calendar
  calendar=$(sed -n 's/^OnCalendar=//p' "$units/kolvane-$1.timer")
  systemd-analyze calendar "$calendar" >"$work/calendar" 2>&1 || fail "calendar: $(<"$work/calendar")"
  grep -qx "Normalized form: \*-\*-\* $2:00" "$work/calendar" || fail "calendar: $(<"$work/calendar")"
}
exec_start() { sed -n 's/^ExecStart=//p' "$units/kolvane-$1.service"; }

before=$failures scenario='schedule connect with a password file'
ctl schedule connect ソラ通信 --at 23:00 --change-default-route --auto-disconnect-off \
  --password-file "$passwords" --time-limit 90
[[ $status -eq 0 ]] || fail "exit code $status: $err"
[[ $out == 'scheduled: connect ソラ通信 daily at 23:00 (kolvane-connect.timer)' ]] || fail "stdout: $out"
grep -q '^line admin "show config"' "$work/transcript.txt" || fail "the router was not asked"
[[ $(calls) == '--user show-environment
--user daemon-reload
--user enable --now kolvane-connect.timer' ]] || fail "systemctl calls: $(calls)"
[[ $(files) == 'kolvane-connect.service kolvane-connect.timer ' ]] || fail "files: $(files)"
want="\"$kolvanectl\" \"--address\" \"$router\" \"--password-file\" \"$passwords\" \"--time-limit\" \"90\" \"connect\" \"ソラ通信\" \"--change-default-route\" \"--auto-disconnect-off\""
[[ $(exec_start connect) == "$want" ]] || fail "ExecStart=$(exec_start connect)"
verify_units connect 23:00
[[ $failures -eq $before ]] && pass

# What list shows is the command that schedules the same run again, every
# option of the run in it.
before=$failures scenario='schedule disconnect, then list'
ctl schedule disconnect 2 --at 08:05 --password-file "$passwords"
[[ $status -eq 0 ]] || fail "exit code $status: $err"
verify_units disconnect 08:05
[[ $(exec_start disconnect) == "\"$kolvanectl\" \"--address\" \"$router\" \"--password-file\" \"$passwords\" \"disconnect\" \"2\"" ]] ||
  fail "ExecStart=$(exec_start disconnect)"
ctl schedule list
[[ $status -eq 0 ]] || fail "exit code $status: $err"
want="kolvane-connect.timer: kolvanectl schedule connect ソラ通信 --at 23:00 --address $router --time-limit 90 --change-default-route --auto-disconnect-off --password-file $passwords
    next run: Sun 2027-01-03 23:00:00 UTC
kolvane-disconnect.timer: kolvanectl schedule disconnect 2 --at 08:05 --address $router --password-file $passwords
    next run: Sun 2027-01-03 23:00:00 UTC"
[[ $out == "$want" ]] || fail "list:
$out"
grep -qx -- '--user show --property=NextElapseUSecRealtime --value kolvane-connect.timer' <(calls) ||
  fail "systemctl calls: $(calls)"
[[ $failures -eq $before ]] && pass

# A provider's characters are taken literally by systemd: specifiers,
# variables, quotes and backslashes.
before=$failures scenario='a provider name systemd would expand'
# The router's pp 3 renamed so (a backslash is a yen sign in Shift JIS), and
# a password file's name with a space and a backslash.
odd='a%n$HOME"'
file="$work/pass wo\\rds"
cp -p "$passwords" "$file"
awk -v odd="$odd" '/^provider set on 3 / { print "provider set on 3 " odd; next } { print }' \
  "$data/shift-jis-names.txt" >"$work/odd-names.txt"
simulate "$work/odd-names.txt"
router=127.0.0.1:$port
ctl schedule disconnect "$odd" --at 00:00 --password-file "$file"
[[ $status -eq 0 ]] || fail "exit code $status: $err"
exec_start disconnect | grep -qF " \"--password-file\" \"$work/pass wo\\\\rds\" \"disconnect\" \"a%%n\$\$HOME\\\"\"" ||
  fail "ExecStart=$(exec_start disconnect)"
grep -qxF "Description=Kolvane: disconnect a%%n\$HOME\" at $router" "$units/kolvane-disconnect.service" ||
  fail "$(grep Description "$units/kolvane-disconnect.service")"
verify_units disconnect 00:00
simulate shift-jis-names.txt
router=127.0.0.1:$port
[[ $failures -eq $before ]] && pass

# ARGUMENTS;EXIT;STDERR: refused before anything is written or run. The
# keyring is on no bus here, so it holds nothing.
cp -r "$units" "$work/before"
cp "$passwords" "$work/open" && chmod 644 "$work/open"
printf 'wrong\n%s\n' "$admin_pw" >"$work/wrong" && chmod 600 "$work/wrong"
while IFS=';' read -r arguments code message; do
  before=$failures scenario="refused: $arguments"
  eval "ctl $arguments"
  [[ $status -eq $code ]] || fail "exit code $status, want $code: $err"
  [[ $err == "kolvanectl: $message"* ]] || fail "stderr: $err"
  [[ -z $(calls) ]] || fail "systemctl was run: $(calls)"
  diff -r "$work/before" "$units" >/dev/null || fail "the units changed"
  [[ $failures -eq $before ]] && pass
done <<TABLE
schedule connect 2 --at 24:00 --password-file "$passwords";1;--at takes a time of day as HH:MM, 00:00 to 23:59, not '24:00'
schedule connect 2 --at 23:60 --password-file "$passwords";1;--at takes a time of day
schedule connect 2 --at 7:00 --password-file "$passwords";1;--at takes a time of day
schedule connect 2 --at 23:00:00 --password-file "$passwords";1;--at takes a time of day
schedule connect 2 --at '' --password-file "$passwords";1;--at takes a time of day
schedule connect 2 --password-file "$passwords";1;schedule connect needs --at HH:MM
schedule connect '' --at 23:00 --password-file "$passwords";1;schedule connect takes a pp number or a provider's name, not an empty word
schedule connect \$'a\nb' --at 23:00 --password-file "$passwords";1;a provider's name with a control character cannot go into a timer
schedule disconnect 2 --at 08:00 --change-default-route --password-file "$passwords";1;--change-default-route does not go with this command
schedule list --at 08:00;1;--at does not go with this command
connect 2 --at 08:00;1;--at does not go with this command
schedule remove everything;1;schedule remove takes connect, disconnect or all
schedule connect 2 --at 23:00;6;nothing was scheduled: the keyring cannot be read
schedule connect ヤマ通信 --at 23:00 --password-file "$passwords";5;no provider 'ヤマ通信'; the router has: 1 さくらネット
schedule connect 2 --at 23:00 --password-file "$work/wrong";3;RTA50i refused the user password
schedule connect 2 --at 23:00 --password-file "$work/open";6;the password file $work/open can be read by others than its owner
TABLE

before=$failures scenario='no user manager: said, and nothing written'
stand_in=(STANDIN_NO_MANAGER=1 XDG_CONFIG_HOME=$work/fresh)
ctl schedule connect 2 --at 23:00 --password-file "$passwords"
stand_in=()
[[ $status -eq 8 ]] || fail "exit code $status: $err"
[[ $err == 'kolvanectl: nothing was scheduled: no systemd user manager runs for you (systemctl --user: Failed to connect to bus: No medium found)' ]] ||
  fail "stderr: $err"
[[ ! -e $work/fresh ]] || fail "it wrote: $(find "$work/fresh")"
[[ $failures -eq $before ]] && pass

before=$failures scenario='no user manager: nothing removed, and said so'
kept=$(files)
stand_in=(STANDIN_NO_MANAGER=1)
ctl schedule remove connect
stand_in=()
[[ $status -eq 8 ]] || fail "exit code $status: $err"
[[ $err == 'kolvanectl: nothing was removed: no systemd user manager runs for you (systemctl --user: Failed to connect to bus: No medium found)' ]] ||
  fail "stderr: $err"
[[ $(files) == "$kept" && $kept == *kolvane-connect.timer* ]] || fail "units before: $kept; after: $(files)"
[[ $failures -eq $before ]] && pass

# Units of the user's own are neither overwritten nor removed.
before=$failures scenario="a unit not Kolvane's"
ctl schedule remove disconnect
printf '[Timer]\nOnCalendar=*-*-* 23:00:00\n' >"$units/kolvane-disconnect.timer"
cp "$units/kolvane-disconnect.timer" "$work/own.timer"
for arguments in "schedule disconnect 2 --at 22:00 --password-file $passwords" \
  'schedule remove disconnect' 'schedule remove all'; do
  # shellcheck disable=SC2086
  ctl $arguments
  [[ $status -eq 8 ]] || fail "$arguments: exit code $status: $err"
  [[ $err == "kolvanectl: $units/kolvane-disconnect.timer was not written by kolvanectl schedule; it was left as it is" ]] ||
    fail "$arguments: stderr: $err"
  [[ -z $(calls) ]] || fail "$arguments: systemctl was run: $(calls)"
  cmp -s "$units/kolvane-disconnect.timer" "$work/own.timer" || fail "$arguments: it was changed"
  [[ -e $units/kolvane-connect.timer ]] || fail "$arguments: the connect timer went too"
done
rm "$units/kolvane-disconnect.timer"
[[ $failures -eq $before ]] && pass

before=$failures scenario='remove'
ctl schedule disconnect 2 --at 08:00 --password-file "$passwords"
ctl schedule remove connect
[[ $status -eq 0 && $out == 'removed kolvane-connect.timer and kolvane-connect.service' ]] ||
  fail "exit code $status: $out$err"
[[ $(calls) == '--user show-environment
--user disable --now kolvane-connect.timer
--user daemon-reload' ]] || fail "systemctl calls: $(calls)"
[[ $(files) == 'kolvane-disconnect.service kolvane-disconnect.timer ' ]] || fail "files: $(files)"
ctl schedule remove all
[[ $status -eq 0 && $out == 'connect was not scheduled
removed kolvane-disconnect.timer and kolvane-disconnect.service' ]] || fail "exit code $status: $out$err"
[[ -z $(files) ]] || fail "files: $(files)"
ctl schedule list
[[ $status -eq 0 && $out == 'nothing is scheduled' ]] || fail "list: $out$err"
[[ $failures -eq $before ]] && pass

# A timer that systemctl keeps: what was removed before it is said.
before=$failures scenario='remove all, the second refused'
ctl schedule connect 2 --at 22:00 --password-file "$passwords"
ctl schedule disconnect 2 --at 08:00 --password-file "$passwords"
stand_in=(STANDIN_DISABLE_FAILS=kolvane-disconnect.timer)
ctl schedule remove all
stand_in=()
[[ $status -eq 8 && $err == "kolvanectl: removed kolvane-connect.timer and kolvane-connect.service
'systemctl --user disable --now kolvane-disconnect.timer' failed: Access denied." ]] ||
  fail "exit code $status: $err"
[[ $(files) == 'kolvane-disconnect.service kolvane-disconnect.timer ' ]] || fail "files: $(files)"
[[ $(tail -1 "$work/calls") == '--user daemon-reload' ]] || fail "calls: $(calls)"
ctl schedule remove all
[[ $failures -eq $before ]] && pass

# The units are put back as they were: none, and then the earlier ones.
before=$failures scenario='systemctl refuses the timer'
for earlier in none 'schedule connect 1 --at 22:00'; do
  rm -rf "$units" && mkdir -p "$units"
  # shellcheck disable=SC2086
  [[ $earlier == none ]] || ctl $earlier --password-file "$passwords"
  cp -r "$work/config" "$work/earlier"
  stand_in=(STANDIN_ENABLE_FAILS=1)
  ctl schedule connect 2 --at 23:00 --password-file "$passwords"
  stand_in=()
  [[ $status -eq 8 && $err == "kolvanectl: 'systemctl --user enable --now kolvane-connect.timer' failed: Unit not found." ]] ||
    fail "exit code $status: $err"
  [[ $(tail -1 "$work/calls") == '--user daemon-reload' ]] || fail "calls: $(calls)"
  diff -r "$work/earlier" "$work/config" || fail "$earlier: the units were not put back"
  rm -rf "$work/earlier"
done
[[ $failures -eq $before ]] && pass

echo "$failures failure(s)"
[[ $failures -eq 0 ]]
