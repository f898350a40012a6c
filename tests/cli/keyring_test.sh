#!/usr/bin/env bash
# The passwords in a real Secret Service: gnome-keyring-daemon on a private
# D-Bus session that this script starts, with a keyring in a temporary home.
# kolvanectl stores the passwords, connects without being asked for them,
# forgets them and then has none, and tells a locked keyring from one that
# holds none; schedule writes a timer that needs no password file only
# while the keyring holds them; the window fills its fields from the
# keyring. Arguments: kolvanectl, kolvane-routersim, the tests/data folder,
# keyring_window_test.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/desktop.sh"
rerun_on_private_bus -- "$@"
kolvanectl=$1 simulator=$2 data=$3 window_test=$4
work=$(mktemp -d)
simulator_pid='' keyring_pid=''
stop_at_exit simulator_pid keyring_pid
remove_at_exit "$work"
# The keyring's files go to the temporary home, never the user's.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

failures=0 scenario=''
fail() { echo "FAIL $scenario: $*"; failures=$((failures + 1)); }
pass() { echo "PASS $scenario"; }

# --unlock with a password on standard input creates the login keyring,
# unlocked, so that nothing asks for one.
printf 'keyring-test' | gnome-keyring-daemon --foreground --unlock --components=secrets \
  >"$work/keyring.log" 2>&1 &
keyring_pid=$!
await on_session_bus org.freedesktop.secrets || { cat "$work/keyring.log"; echo "gnome-keyring-daemon did not start" >&2; exit 1; }

user_pw='Usr-k3yR1ng' admin_pw='Adm-k3yR1ng'
printf '%s\n%s\n' "$user_pw" "$admin_pw" >"$work/passwords"
chmod 600 "$work/passwords"
start_simulator "$simulator" "$work/simulator.log" --user-password "$user_pw" \
  --admin-password "$admin_pw" --listing "$data/shift-jis-names.txt" \
  --transcript "$work/transcript.txt" || { echo "the simulator did not start" >&2; exit 1; }
address=127.0.0.1:$port

ctl() {
  status=0
  "$kolvanectl" --address "$address" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
  if grep -qF -e "$user_pw" -e "$admin_pw" "$work/out" "$work/err"; then
    fail "a password was printed"
  fi
}
expect() { # STATUS PATTERN: exit code and standard output + error
  [[ $status -eq $1 ]] || fail "exit code $status, want $1: $(cat "$work/out" "$work/err")"
  grep -qE -- "$2" "$work/out" "$work/err" || fail "no '$2' in: $(cat "$work/out" "$work/err")"
}

scenario='store'
ctl passwords store --password-file "$work/passwords"
expect 0 "^Stored the passwords for $address in the keyring$"
[[ $failures -eq 0 ]] && pass

before=$failures
scenario='connect with no prompt and no file'
ctl connect 2 --verbose
expect 0 '^connect command sent for ソラ通信 \(pp 2\)$'
[[ $(grep -c '^connection ' "$work/transcript.txt") -eq 2 ]] || fail "not two connections"
grep -qx 'line admin "connect 2"' "$work/transcript.txt" || fail "no connect typed"
[[ $failures -eq $before ]] && pass

# A systemctl stand-in: no user manager here.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/calls" >"$work/bin/systemctl"
chmod +x "$work/bin/systemctl"
schedule() {
  PATH=$work/bin:$PATH XDG_CONFIG_HOME=$work/config ctl schedule connect 2 --at 23:00
}
before=$failures
scenario='schedule with the passwords in the keyring'
schedule
expect 0 '^scheduled: connect 2 daily at 23:00 \(kolvane-connect.timer\)$'
grep -q -- '--password-file' "$work/config/systemd/user/kolvane-connect.service" &&
  fail "the unit names a password file"
grep -rqF -e "$user_pw" -e "$admin_pw" "$work/config" && fail "a password went into a unit"
grep -qx -- '--user enable --now kolvane-connect.timer' "$work/calls" || fail "calls: $(<"$work/calls")"
rm -r "$work/config" "$work/calls"
[[ $failures -eq $before ]] && pass

before=$failures
scenario='the window fills its fields from the keyring'
KOLVANE_TEST_KEYRING=1 QT_QPA_PLATFORM=offscreen "$window_test" >"$work/window.log" 2>&1 ||
  fail "$(cat "$work/window.log")"
[[ $failures -eq $before ]] && pass

before=$failures
scenario='forget'
ctl passwords forget
expect 0 "^Forgot the passwords for $address$"
ctl passwords forget
expect 0 "^No passwords were stored for $address$"
[[ $failures -eq $before ]] && pass

before=$failures
scenario='then no passwords'
ctl connect 2
expect 6 "^kolvanectl: no passwords for $address: the keyring holds none for it, standard input is no terminal to ask on, and no --password-file was given$"
schedule
expect 6 "^kolvanectl: nothing was scheduled: the keyring holds no passwords for $address and no --password-file was given; keep them with 'kolvanectl passwords store'$"
[[ ! -e $work/config && ! -e $work/calls ]] || fail "schedule wrote or ran something"
[[ $(grep -c '^connection ' "$work/transcript.txt") -eq 3 ]] || fail "it connected"
[[ $failures -eq $before ]] && pass

# The login keyring locked, as after a desktop's screen lock; its unlock
# prompt cannot show here (no display), which the keyring takes as dismissed.
before=$failures
scenario='a locked keyring'
ctl passwords store --password-file "$work/passwords"
expect 0 "^Stored the passwords for $address in the keyring$"
dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
  org.freedesktop.Secret.Service.Lock array:objpath:/org/freedesktop/secrets/collection/login \
  >/dev/null || fail "the keyring could not be locked"
ctl connect 2
expect 6 "^kolvanectl: no passwords for $address: the keyring is locked, standard input is no terminal to ask on, and no --password-file was given$"
ctl passwords store --password-file "$work/passwords"
expect 6 '^kolvanectl: the keyring is locked: the passwords were not stored$'
ctl passwords forget
expect 6 '^kolvanectl: the keyring is locked: nothing was forgotten$'
schedule
expect 6 '^kolvanectl: nothing was scheduled: the keyring is locked, and no --password-file was given$'
[[ $(grep -c '^connection ' "$work/transcript.txt") -eq 3 ]] || fail "it connected"
[[ $failures -eq $before ]] && pass

echo "$failures failure(s)"
[[ $failures -eq 0 ]]
