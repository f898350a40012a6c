#!/usr/bin/env bash
# kolvanectl, the real program, against kolvane-routersim: each scenario
# checks the exit code, the message and what the simulator received. No
# password may appear in anything kolvanectl prints, --verbose included.
# Arguments: kolvanectl, kolvane-routersim, the tests/data folder.
set -uo pipefail
kolvanectl=$1 simulator=$2 data=$3
source "$(dirname "$0")/ctl_scenarios.sh"

# ctl ARGUMENT...: kolvanectl for the simulator, with no terminal; sets
# status, and out and err to what it printed. One that hangs ends with 124.
ctl() {
  status=0
  timeout 30 "$kolvanectl" --address "127.0.0.1:$port" "$@" </dev/null >"$work/out" \
    2>"$work/err" || status=$?
  out=$(<"$work/out") err=$(<"$work/err")
  if grep -qF -e "$user_pw" -e "$admin_pw" "$work/out" "$work/err"; then
    fail "a password was printed"
  fi
  if [[ -s $work/secrets ]] && grep -qF -f "$work/secrets" "$work/out" "$work/err"; then
    fail "a secret of the router's listing was printed"
  fi
}
# expect STATUS ERR-PATTERN: the exit code, and standard error matching the
# extended regular expression (empty: standard error empty).
expect() {
  [[ $status -eq $1 ]] || fail "exit code $status, want $1; stderr: $err"
  if [[ -z $2 ]]; then
    [[ -z $err ]] || fail "stderr not empty: $err"
  else
    grep -qE -- "$2" <<<"$err" || fail "stderr does not match '$2': $err"
  fi
  if [[ $1 -ne 0 ]] && grep -q 'command sent for' <<<"$out"; then fail "a failure reported as sent"; fi
}
connections() { grep -c '^connection ' "$work/transcript.txt" || true; }
# The non-empty administrator lines of connection N, quit left out.
commands_of() {
  sed -n "/^connection $1\$/,/^connection /p" "$work/transcript.txt" |
    grep '^line admin "[^"]' | grep -v '^line admin "quit"'
}
expect_commands() {
  local got
  got=$(commands_of "$1")
  [[ $got == "$2" ]] || fail "connection $1 typed:
$got
want:
$2"
}
expect_connections() {
  [[ $(connections) -eq $1 ]] || fail "$(connections) connections, want $1"
}

scenario='kolvanectl links no Qt Gui or Widgets'
if readelf -d "$kolvanectl" | grep -E 'NEEDED.*(Qt6Gui|Qt6Widgets|Qt6Network)'; then
  fail "it links them"
elif ldd "$kolvanectl" | grep -E 'Qt6Gui|Qt6Widgets'; then fail "they are loaded"; else pass; fi

scenario='list'
simulate shift-jis-names.txt
ctl list --password-file "$passwords"
expect 0 ''
want='PP  ENABLED  AUTO DISCONNECT  DEFAULT ROUTE  NAME
1   yes      off                             さくらネット
2   yes      on               *              ソラ通信
3   yes      on                              SoraTsushin_ISDN64_AccessPoint_Tokyo新
4   no       on                              ひかりNet'
[[ $out == "$want" ]] || fail "printed:
$out"
expect_connections 1
grep -q '^line admin "show config"' "$work/transcript.txt" || fail "no listing was asked for"
[[ $failures -eq 0 ]] && pass

scenario='list --json'
ctl list --json --password-file "$passwords"
expect 0 ''
python3 - "$work/out" <<'PY' || fail "JSON: $out"
import json, sys
rows = json.load(open(sys.argv[1], encoding="utf-8"))["providers"]
assert [r["pp"] for r in rows] == [1, 2, 3, 4], rows
assert rows[1] == {"pp": 2, "name": "ソラ通信", "enabled": True, "autoDisconnect": True,
                   "defaultRoute": True}, rows[1]
assert rows[0]["autoDisconnect"] is False and rows[3]["enabled"] is False
PY
[[ $failures -eq 0 ]] && pass

scenario='list --verbose shows the listing with its secrets masked'
ctl list --verbose --password-file "$passwords"
expect 0 ' pp auth myname sk0012 \(password\)'
grep -qx 'login password encrypted (password)' <<<"$err" || fail "no masked login password: $err"
[[ $(wc -l <"$work/secrets") -eq 6 ]] || fail "the listing's secrets were not found"
[[ $failures -eq 0 ]] && pass

before=$failures
scenario='connect by number'
simulate shift-jis-names.txt
ctl connect 1 --password-file "$passwords"
expect 0 ''
[[ $out == 'connect command sent for さくらネット (pp 1)' ]] || fail "printed: $out"
expect_connections 2
expect_commands 1 'line admin "show config"'
expect_commands 2 'line admin "connect 1"
line admin "pp select 1"
line admin "isdn auto disconnect on"'
[[ $failures -eq $before ]] && pass

before=$failures
scenario='connect by a Japanese name with both options, --verbose'
simulate shift-jis-names.txt
ctl connect ソラ通信 --change-default-route --auto-disconnect-off --verbose \
  --password-file "$passwords"
expect 0 '» \(password\)'
[[ $out == 'connect command sent for ソラ通信 (pp 2)' ]] || fail "printed: $out"
expect_commands 2 'line admin "pp select 2"
line admin "ip pp route delete default"
line admin "pp select 2"
line admin "ip pp route add net default 1"
line admin "connect 2"
line admin "pp select 2"
line admin "isdn auto disconnect off"'
[[ $(grep -c '^=== .* 127.0.0.1' <<<"$err") -eq 2 ]] || fail "--verbose did not show both connections"
grep -q '» connect 2' <<<"$err" || fail "--verbose did not show the typed command"
[[ $failures -eq $before ]] && pass

before=$failures
scenario='disconnect'
simulate shift-jis-names.txt
ctl disconnect ソラ通信 --auto-disconnect-off --password-file "$passwords"
expect 0 ''
[[ $out == 'disconnect command sent for ソラ通信 (pp 2)' ]] || fail "printed: $out"
expect_commands 2 'line admin "disconnect 2"
line admin "pp select 2"
line admin "isdn auto disconnect on"'
[[ $failures -eq $before ]] && pass

# A provider the router has switched off: exit 7, nothing on standard
# output, and only its settings typed.
while IFS=';' read -r name command options message commands; do
  before=$failures scenario="a provider switched off in the router: $name"
  simulate shift-jis-names.txt
  ctl $command 4 $options --password-file "$passwords"
  expect 7 "$message"
  [[ -z $out ]] || fail "printed: $out"
  expect_commands 2 "$(printf '%b' "$commands")"
  [[ $failures -eq $before ]] && pass
done <<'TABLE'
connect;connect;;^kolvanectl: the router has ひかりNet \(pp 4\) switched off: no connect command was sent$;
connect with its settings;connect;--auto-disconnect-off;^kolvanectl: the router has ひかりNet \(pp 4\) switched off: its settings were sent, but no connect command$;line admin "pp select 4"\nline admin "isdn auto disconnect off"
disconnect;disconnect;;^kolvanectl: the router has ひかりNet \(pp 4\) switched off: no disconnect command was sent$;
TABLE

before=$failures
scenario='an unknown provider'
simulate shift-jis-names.txt
ctl connect ヤマ通信 --password-file "$passwords"
expect 5 "^kolvanectl: no provider 'ヤマ通信'; the router has: 1 さくらネット, 2 ソラ通信, 3 SoraTsushin_ISDN64_AccessPoint_Tokyo新, 4 ひかりNet$"
expect_connections 1
[[ $failures -eq $before ]] && pass

# NAME ; SIMULATOR-OPTIONS ; EXIT ; MESSAGE ; CONNECTIONS ; HOW THE LAST ONE ENDED
# A router that closes mid-listing may meet Kolvane's pager space on the way:
# its end of the connection then answers with a reset, which the next read
# reports before the close.
while IFS=';' read -r name options code message count ending; do
  before=$failures scenario=$name
  # shellcheck disable=SC2086
  simulate $options
  ctl connect 2 --password-file "$passwords"
  expect "$code" "$message"
  expect_connections "$count"
  last_end=$(grep '^end ' "$work/transcript.txt" | tail -n 1)
  [[ $last_end == "$ending" ]] || fail "the simulator's last connection: '$last_end', want '$ending'"
  [[ $failures -eq $before ]] && pass
done <<'TABLE'
an empty listing;no-providers.txt;4;^kolvanectl: Cannot get Provider List$;1;end quit
a wrong user password;shift-jis-names.txt --user-password other;3;^kolvanectl: RTA50i refused the user password$;1;end peer-closed
a wrong administrator password;shift-jis-names.txt --admin-password other;3;^kolvanectl: RTA50i refused the administrator password$;1;end peer-closed
a peer that resets during the listing;shift-jis-names.txt --fault reset-mid-listing --close-after-lines 10;2;^kolvanectl: Cannot connect RTA50i: .*reset.*127\.0\.0\.1;1;end reset
a peer that closes during the listing;shift-jis-names.txt --fault close-mid-listing --close-after-lines 10;2;^kolvanectl: (RTA50i closed the connection before the provider list was read|Cannot connect RTA50i: .*(closed|reset by peer));1;end closed-mid-listing
a port that refuses;shift-jis-names.txt --fault refuse;2;^kolvanectl: Cannot connect RTA50i: Connection refused \(127\.0\.0\.1:[0-9]+\)$;0;
TABLE

before=$failures
scenario='a refused user password is typed once'
simulate shift-jis-names.txt --user-password other
ctl list --password-file "$passwords"
[[ $(grep -c '^line user-password' "$work/transcript.txt") -eq 1 ]] || fail "typed more than once"
[[ $failures -eq $before ]] && pass

before=$failures
scenario='no passwords and no terminal'
simulate shift-jis-names.txt
ctl connect 1
expect 6 "^kolvanectl: no passwords for 127\.0\.0\.1:$port: the keyring cannot be read .*, standard input is no terminal to ask on, and no --password-file was given$"
expect_connections 0
[[ $failures -eq $before ]] && pass

for mode in 640 604 620 602; do
  before=$failures scenario="a password file of mode $mode"
  chmod "$mode" "$passwords"
  ctl connect 1 --password-file "$passwords"
  expect 6 "^kolvanectl: the password file $passwords can be read by others than its owner \(mode 0$mode\); make it private with: chmod 600 $passwords$"
  expect_connections 0
  [[ $failures -eq $before ]] && pass
done
chmod 600 "$passwords"

before=$failures
scenario='a FIFO for a password file'
mkfifo -m 600 "$work/fifo"
ctl connect 1 --password-file "$work/fifo"
expect 6 "^kolvanectl: the password file $work/fifo is not a regular file$"
expect_connections 0
[[ $failures -eq $before ]] && pass

# NAME | THE FILE (printf's format) | THE PASSWORD AND LINE NAMED | BYTE
while IFS='|' read -r name content where byte; do
  before=$failures scenario="a password file with $name"
  # shellcheck disable=SC2059
  printf "$content" >"$work/control"
  chmod 600 "$work/control"
  ctl connect 1 --password-file "$work/control"
  expect 6 "^kolvanectl: the password file $work/control has a control character \\(byte 0x$byte\\) in the $where; nothing was sent$"
  expect_connections 0
  [[ $failures -eq $before ]] && pass
done <<'TABLE'
a NUL|Usr\000pw\nAdm-pw\n|user password, on its first line|00
an escape|Usr-pw\nAdm\033[2Jpw\n|administrator password, on its second line|1b
a carriage return inside a line|Usr\rpw\r\nAdm-pw\r\n|user password, on its first line|0d
a tab|Usr-pw\nAdm\tpw|administrator password, on its second line|09
a delete|Usr\177\nAdm-pw\n|user password, on its first line|7f
TABLE

before=$failures
scenario='a password file with CR LF line ends'
printf '%s\r\n%s\r\n' "$user_pw" "$admin_pw" >"$work/crlf"
chmod 600 "$work/crlf"
simulate shift-jis-names.txt
ctl list --password-file "$work/crlf"
expect 0 ''
[[ $failures -eq $before ]] && pass

before=$failures
scenario='a password file of one line'
simulate shift-jis-names.txt
head -n 1 "$passwords" >"$work/one-line"
chmod 600 "$work/one-line"
ctl list --password-file "$work/one-line"
expect 6 'needs two lines'
expect_connections 0
ctl list --password-file "$work/one-line" --same-as-user
expect 3 'refused the administrator password'
[[ $(sed -n 's/^line admin-password //p' "$work/transcript.txt") == "\"$user_pw\"" ]] ||
  fail "--same-as-user did not type the user password for the administrator"
[[ $failures -eq $before ]] && pass

# On a terminal: kolvanectl asks, with echo off, and goes on.
prompted() { # ADMIN-PASSWORD-OR-EMPTY ARGUMENT...
  local admin=$1 answers=('User password: ' "$user_pw" 0) passwords=(-e "$user_pw") status=0
  shift
  if [[ -n $admin ]]; then
    answers+=('Administrator password: ' "$admin" 0) passwords+=(-e "$admin")
  fi
  "$here/on_terminal.py" "$work/terminal" "${answers[@]}" -- \
    "$kolvanectl" --address "127.0.0.1:$port" "$@" || status=$?
  if grep -qF "${passwords[@]}" "$work/terminal"; then
    echo "a password was echoed: $(<"$work/terminal")"
    return 1
  fi
  if ((status != 0)) || { [[ -z $admin ]] && grep -qF 'Administrator password' "$work/terminal"; }; then
    echo "exit code $status: $(<"$work/terminal")"
    return 1
  fi
}
before=$failures
scenario='the prompt on a terminal, without echo'
simulate shift-jis-names.txt
prompted "$admin_pw" list || fail "see above"
simulate shift-jis-names.txt --admin-password "$user_pw"
prompted '' list --same-as-user || fail "see above"
[[ $failures -eq $before ]] && pass

# ARGUMENTS | MESSAGE: bad usage, nothing sent.
simulate shift-jis-names.txt
while IFS='|' read -r arguments message; do
  before=$failures scenario="bad usage: kolvanectl $arguments"
  # shellcheck disable=SC2086
  ctl $arguments
  expect 1 "$message"
  grep -q "Try 'kolvanectl --help'" <<<"$err" || fail "no hint at --help"
  [[ $failures -eq $before ]] && pass
done <<'TABLE'
|no command given
dial 2|unknown command 'dial 2'
connect|connect takes one provider
connect 1 2|connect takes one provider
list --change-default-route|--change-default-route does not go with this command
connect 1 --json|--json does not go with this command
disconnect 1 --change-default-route|--change-default-route does not go with this command
passwords keep|unknown command 'passwords keep'
list --password user|Unknown option 'password'
list --time-limit 0|--time-limit takes a whole number of seconds from 1 to 86400, not '0'
list --time-limit 1.5|--time-limit takes a whole number of seconds from 1 to 86400, not '1\.5'
list --time-limit 86401|--time-limit takes a whole number of seconds from 1 to 86400, not '86401'
TABLE
scenario='bad usage sends nothing'
expect_connections 0

stop_simulator
echo "$failures failure(s)"
[[ $failures -eq 0 ]]
