#!/usr/bin/env bash
# kolvanectl tells the desktop how a run ended: a notification server
# (fake_notification_service.py, on a private D-Bus session that starts
# nothing on demand) records each notification. One for each failing
# outcome, with standard error's message; none on success unless --notify
# always; the desktop's language; no password in any; and a bus or server
# that is not there changes nothing else.
# Arguments: kolvanectl, kolvane-routersim, the tests/data folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/desktop.sh"
rerun_on_private_bus --config-file="$here/private_session_bus.conf" -- "$@"
kolvanectl=$1 simulator=$2 data=$3
source "$here/ctl_scenarios.sh"
bus=$DBUS_SESSION_BUS_ADDRESS
unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR

# serve MODE: a fresh notification server; what it receives goes to
# $work/notices.log.
serve() { serve_on_bus fake_notification_service.py "$work/notices.log" "$1"; }
notices() { grep -vx ready "$work/notices.log"; }
count() { notices | grep -c . || true; }
# field NAME: that field of the one notification received.
field() {
  notices | python3 -c 'import json, sys
value = json.loads(sys.stdin.readline())
for key in sys.argv[1].split("."):
    value = value[key]
print(value)' "$1"
}

# ctl [ENV...] -- ARGUMENT...: kolvanectl for the simulator in English (or
# the LANG among ENV, which are env(1)'s, its -u first), standard error a file
# as under a timer; sets status and err.
ctl() {
  local environment=() language=C.UTF-8
  while [[ $1 != -- ]]; do
    if [[ $1 == LANG=* ]]; then language=${1#LANG=}; else environment+=("$1"); fi
    shift
  done
  shift
  status=0
  timeout 30 env -u LANGUAGE -u LC_ALL -u LC_MESSAGES "${environment[@]}" LANG="$language" \
    "$kolvanectl" --address "127.0.0.1:$port" "$@" </dev/null >"$work/out" 2>"$work/err" ||
    status=$?
  err=$(<"$work/err")
  if grep -qF -e "$user_pw" -e "$admin_pw" "$work/notices.log" "$work/out" "$work/err"; then
    fail "a password was shown"
  fi
  if [[ -s $work/secrets ]] && grep -qF -f "$work/secrets" "$work/notices.log"; then
    fail "a secret of the router's listing was shown"
  fi
}
# expect_notice SUMMARY BODY URGENCY: exactly one notification, as Kolvane.
expect_notice() {
  [[ $(count) -eq 1 ]] || { fail "$(count) notifications, want 1: $(notices)"; return; }
  [[ $(field summary) == "$1" ]] || fail "summary: $(field summary), want $1"
  [[ $(field body) == "$2" ]] || fail "body: $(field body)
want: $2"
  [[ $(field hints.urgency) == "$3" ]] || fail "urgency $(field hints.urgency), want $3"
  [[ $(field app) == Kolvane ]] || fail "app name: $(field app)"
  [[ $(field icon) == invalid.kolvane.kolvane ]] || fail "icon: $(field icon)"
  [[ $(field hints.desktop-entry) == invalid.kolvane.kolvane ]] || fail "desktop entry: $(notices)"
}

# NAME;SIMULATOR OPTIONS;ARGUMENTS;EXIT;SUMMARY: each failing outcome gives
# one critical notification whose body is standard error's message.
while IFS=';' read -r name options arguments code summary; do
  before=$failures scenario="a notification: $name"
  arguments=${arguments//PASSWORDS/$passwords}
  serve plain
  # shellcheck disable=SC2086
  simulate $options
  # shellcheck disable=SC2086
  ctl -- $arguments
  [[ $status -eq $code ]] || fail "exit code $status, want $code: $err"
  [[ $err == kolvanectl:\ * && $err != *$'\n'* ]] || fail "stderr: $err"
  expect_notice "$summary" "${err#kolvanectl: }" 2
  [[ $failures -eq $before ]] && pass
done <<'TABLE'
a refused user password;shift-jis-names.txt --user-password other;connect ソラ通信 --password-file PASSWORDS;3;connect ソラ通信
a refused administrator password;shift-jis-names.txt --admin-password other;list --password-file PASSWORDS;3;get the provider list
no such provider;shift-jis-names.txt;connect ヤマ通信 --password-file PASSWORDS;5;connect ヤマ通信
the connection refused;shift-jis-names.txt --fault refuse;disconnect 2 --password-file PASSWORDS;2;disconnect 2
a provider switched off;shift-jis-names.txt;disconnect 4 --password-file PASSWORDS;7;disconnect 4
no passwords;shift-jis-names.txt;connect 2;6;connect 2
TABLE

# ARGUMENTS;NOTIFICATIONS: when a run tells the desktop.
simulate shift-jis-names.txt
while IFS=';' read -r arguments want; do
  before=$failures scenario="when: kolvanectl $arguments"
  serve plain
  # shellcheck disable=SC2086
  ctl -- $arguments --password-file "$passwords"
  [[ $(count) -eq $want ]] || fail "$(count) notifications, want $want: $(notices)"
  [[ $failures -eq $before ]] && pass
done <<'TABLE'
connect 2;0
connect 2 --notify failure;0
connect 2 --notify never;0
connect ヤマ通信 --notify never;0
connect ヤマ通信 --notify always;1
TABLE

before=$failures scenario='--notify always on success: the sent line, not urgent'
serve plain
ctl -- connect ソラ通信 --notify always --password-file "$passwords"
[[ $status -eq 0 ]] || fail "exit code $status: $err"
expect_notice 'connect ソラ通信' 'connect command sent for ソラ通信 (pp 2)' 1
[[ $(<"$work/out") == "$(field body)" ]] || fail "stdout: $(<"$work/out")"
serve plain
ctl -- list --notify always --password-file "$passwords"
expect_notice 'get the provider list' 'the provider list was read' 1
[[ $failures -eq $before ]] && pass

before=$failures scenario='in Japanese under LANG=ja_JP.UTF-8'
serve plain
simulate shift-jis-names.txt --user-password other
ctl LANG=ja_JP.UTF-8 -- connect ソラ通信 --password-file "$passwords"
[[ $status -eq 3 ]] || fail "exit code $status: $err"
[[ $err == kolvanectl:\ RTA50iがユーザパスワードを受け付けませんでした* ]] || fail "stderr: $err"
expect_notice 'ソラ通信 に接続' "${err#kolvanectl: }" 2
[[ $failures -eq $before ]] && pass

# A server that reads markup gets the message escaped; one that does not,
# the message as it is.
before=$failures scenario='markup in a provider name'
simulate shift-jis-names.txt
for mode in markup plain; do
  serve "$mode"
  ctl -- connect 'A&B<i>' --password-file "$passwords"
  [[ $status -eq 5 ]] || fail "exit code $status: $err"
  body=${err#kolvanectl: }
  if [[ $mode == markup ]]; then
    body=${body//'&'/'&amp;'} body=${body//'<'/'&lt;'} body=${body//'>'/'&gt;'}
  fi
  expect_notice 'connect A&B<i>' "$body" 2
done
[[ $failures -eq $before ]] && pass

# Without a server, or a bus, the run ends as it would have, and at once.
simulate shift-jis-names.txt --user-password other
while IFS=';' read -r name setting; do
  before=$failures scenario="nobody to tell: $name"
  leave_bus
  started=${EPOCHREALTIME//[!0-9]/}
  # shellcheck disable=SC2086
  ctl $setting -- list --password-file "$passwords"
  took=$((${EPOCHREALTIME//[!0-9]/} - started))
  [[ $status -eq 3 && $err == 'kolvanectl: RTA50i refused the user password' ]] ||
    fail "exit code $status: $err"
  ((took < 2000000)) || fail "it took $((took / 1000)) ms"
  [[ $failures -eq $before ]] && pass
done <<TABLE
no server on the bus;DBUS_SESSION_BUS_ADDRESS=$bus
no bus at its address;DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
no address, and an X display that would start one;-u DBUS_SESSION_BUS_ADDRESS DISPLAY=:97
only an autolaunch address;DBUS_SESSION_BUS_ADDRESS=autolaunch:
TABLE

# With no address named, the session bus is the user's runtime folder's.
before=$failures scenario='the bus of XDG_RUNTIME_DIR'
serve plain
mkdir -p "$work/runtime"
ln -sf "$(sed -n 's/^unix:path=\([^,]*\).*/\1/p' <<<"$bus")" "$work/runtime/bus"
if [[ -S $work/runtime/bus ]]; then
  ctl -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$work/runtime" -- list --password-file "$passwords"
  expect_notice 'get the provider list' 'RTA50i refused the user password' 2
  [[ $failures -eq $before ]] && pass
else
  echo "SKIP $scenario: the private bus is no path socket ($bus)"
fi

leave_bus
stop_simulator
echo "$failures failure(s)"
[[ $failures -eq 0 ]]
