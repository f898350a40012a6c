#!/usr/bin/env bash
# kolvanectl in the desktop's language, the real program against
# kolvane-routersim: each run once under a Japanese desktop
# (LANG=ja_JP.UTF-8) and once under LANG=C. In Japanese its texts are
# Japanese and none of its English is left; under C they are English; --json
# is the same in both. Qt picks the language from the environment alone, so
# the system needs no Japanese locale for this (the C library's own error
# texts stay English without one, and are not checked).
# Arguments: kolvanectl, kolvane-routersim, the tests/data folder.
set -uo pipefail
kolvanectl=$1 simulator=$2 data=$3
source "$(dirname "$0")/ctl_scenarios.sh"

# run_in LANG ARGUMENT...: kolvanectl for the simulator under that desktop
# language and no other language setting, with no terminal; its output in
# $work/LANG.out and $work/LANG.err, its exit code in status.
run_in() {
  local language=$1
  shift
  status=0
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$language" \
    "$kolvanectl" --address "127.0.0.1:$port" "$@" </dev/null \
    >"$work/$language.out" 2>"$work/$language.err" || status=$?
}

# Japanese FILE NAME...: whether FILE has Japanese text of its own, the
# router's provider names (and anything else named) taken out first.
japanese() {
  python3 - "$@" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
for name in sys.argv[2:]:
    text = text.replace(name, "")
sys.exit(0 if re.search("[\u3040-\u30ff\u4e00-\u9fff]", text) else 1)
PY
}

# said_in_both CODE STREAM ENGLISH ARGUMENT...: kolvanectl under a Japanese
# desktop and under C ends with CODE, and what it prints on STREAM (out or
# err) holds ENGLISH (grep -F) under C and Japanese without ENGLISH in
# Japanese. With strict set, the Japanese holds no English word at all.
said_in_both() {
  local code=$1 stream=$2 english=$3 language printed
  shift 3
  for language in ja_JP.UTF-8 C; do
    run_in "$language" "$@"
    [[ $status -eq $code ]] || fail "$language: exit code $status, want $code"
    printed=$work/$language.$stream
    if [[ $language == C ]]; then
      grep -qF -- "$english" "$printed" || fail "C: no '$english' in: $(<"$printed")"
    else
      ! grep -qF -- "$english" "$printed" || fail "ja: English left: $(<"$printed")"
      japanese "$printed" "${names[@]}" || fail "ja: no Japanese in: $(<"$printed")"
      if [[ -n ${strict:-} ]] && grep -qiE '[a-z]{4,}' <(sed 's/RTA50i\|kolvanectl//g' "$printed"); then
        fail "ja: an English word in: $(<"$printed")"
      fi
    fi
  done
}

# NAME | EXIT | STREAM | ENGLISH | ARGUMENTS
# ARGUMENTS are split at spaces; @PASSWORDS and @WORK stand for the password
# file and the scratch folder. A '' argument is an empty word.
names=(さくらネット ソラ通信 SoraTsushin_ISDN64_AccessPoint_Tokyo新 ひかりNet ヤマ通信)
simulate shift-jis-names.txt
printf 'Usr\033pw\nAdm-pw\n' >"$work/control"
chmod 600 "$work/control"
while IFS='|' read -r name code stream english arguments; do
  scenario=$name
  before=$failures
  read -ra words <<<"$arguments"
  for i in "${!words[@]}"; do
    case ${words[i]} in
    @PASSWORDS) words[i]=$passwords ;;
    @WORK/*) words[i]=$work/${words[i]#@WORK/} ;;
    "''") words[i]='' ;;
    esac
  done
  said_in_both "$code" "$stream" "$english" "${words[@]}"
  # Standard error holds nothing but the message, in either language.
  if [[ $stream == err ]] && [[ -s $work/C.out || -s $work/ja_JP.UTF-8.out ]]; then
    fail "something on standard output: $(cat "$work/C.out" "$work/ja_JP.UTF-8.out")"
  fi
  [[ $failures -eq $before ]] && pass
done <<'TABLE'
--help|0|out|Lists, connects and disconnects the providers|--help
bad usage: an empty provider|1|err|connect takes a pp number or a provider's name, not an empty word|connect ''
the hint at --help|1|err|Try 'kolvanectl --help'.|connect ''
bad usage: an option Qt refuses|1|err|Unknown option 'bogus'|list --bogus
a missing password file|6|err|cannot open the password file|list --password-file @WORK/missing
a control byte in a password|6|err|has a control character (byte 0x1b) in the user password|list --password-file @WORK/control
bad usage: a time limit of none|1|err|--time-limit takes a whole number of seconds|list --time-limit 0
no passwords at all|6|err|no passwords for 127.0.0.1|list
a keyring that cannot be changed|6|err|the keyring cannot be changed|passwords forget
an unknown provider|5|err|no provider 'ヤマ通信'; the router has: 1 さくらネット, 2 ソラ通信|connect ヤマ通信 --password-file @PASSWORDS
the list's headings|0|out|PP  ENABLED  AUTO DISCONNECT  DEFAULT ROUTE  NAME|list --password-file @PASSWORDS
TABLE

# What became of the request, said wholly in one language: each outcome from
# a simulator that brings it about.
# NAME | LISTING AND SIMULATOR OPTIONS | EXIT | STREAM | ENGLISH | ARGUMENTS
while IFS='|' read -r name router code stream english arguments; do
  scenario=$name
  before=$failures
  read -ra options <<<"$router"
  read -ra words <<<"$arguments"
  simulate "${options[@]}"
  strict=1 said_in_both "$code" "$stream" "$english" "${words[@]}" --password-file "$passwords"
  [[ $failures -eq $before ]] && pass
done <<'TABLE'
connect: commands sent|shift-jis-names.txt|0|out|connect command sent for ソラ通信 (pp 2)|connect 2
disconnect: commands sent|shift-jis-names.txt|0|out|disconnect command sent for ソラ通信 (pp 2)|disconnect 2
connect: provider switched off|shift-jis-names.txt|7|err|switched off: no connect command was sent|connect 4
disconnect: provider switched off|shift-jis-names.txt|7|err|switched off: no disconnect command was sent|disconnect 4
user password refused|shift-jis-names.txt --user-password other|3|err|RTA50i refused the user password|list
administrator password refused|shift-jis-names.txt --admin-password other|3|err|RTA50i refused the administrator password|list
no provider in the listing|no-providers.txt|4|err|Cannot get Provider List|list
connection refused|shift-jis-names.txt --fault refuse|2|err|Cannot connect RTA50i|list
TABLE
simulate shift-jis-names.txt

scenario='--help: nothing of the English left, every line within 80 columns'
before=$failures
run_in C --help
run_in ja_JP.UTF-8 --help
# A line the translation left alone shows as the same line in both.
left=$(grep -vxE ' *' "$work/C.out" | grep -Fx -f - "$work/ja_JP.UTF-8.out")
[[ -z $left ]] || fail "untranslated lines: $left"
grep -q '^  7  the router has the provider switched off' "$work/C.out" || fail "no exit code 7"
grep -q '^  7  ' "$work/ja_JP.UTF-8.out" || fail "ja: no exit code 7"
# Qt's own words come in Japanese too, from Qt's translations.
grep -q '^使い方: ' "$work/ja_JP.UTF-8.out" || fail "ja: Qt's usage line is not Japanese"
python3 - "$work/ja_JP.UTF-8.out" <<'PY' || fail "ja: see above"
import re, sys, unicodedata
def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
# The usage line holds the program's path, as long as it is.
for line in lines[1:]:
    if width(line) > 80:
        sys.exit(f"  {width(line)} columns: {line}")
# The options' descriptions in one column, as on a terminal.
columns = {width(m.group(1)) for line in lines if (m := re.match(r"(  --?\S.*?  +)\S", line))}
if len(columns) != 1:
    sys.exit(f"  the options' descriptions start at columns {sorted(columns)}")
PY
[[ $failures -eq $before ]] && pass

scenario="the list's columns line up in Japanese"
before=$failures
run_in ja_JP.UTF-8 list --password-file "$passwords"
python3 - "$work/ja_JP.UTF-8.out" <<'PY' || fail "$(<"$work/ja_JP.UTF-8.out")"
import re, sys, unicodedata
def width(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)
heading, *rows = open(sys.argv[1], encoding="utf-8").read().splitlines()
starts = [width(heading[:m.start()]) for m in re.finditer(r"(?<!\S)\S+(?: \S+)*", heading)]
assert len(starts) == 5, f"headings at {starts}: {heading}"
assert len(rows) == 4, rows
for row in rows:
    # The pp number, then the name, each under its heading; so is the
    # default route's mark.
    assert width(row[:row.rindex(" ") + 1]) == starts[4], f"name not under its heading: {row}"
    if "*" in row:
        assert width(row[:row.index("*")]) == starts[3], f"* not under its heading: {row}"
assert "*" in rows[1], rows[1]
PY
[[ $failures -eq $before ]] && pass

scenario='--json is the same in both'
before=$failures
run_in ja_JP.UTF-8 list --json --password-file "$passwords"
run_in C list --json --password-file "$passwords"
cmp -s "$work/ja_JP.UTF-8.out" "$work/C.out" || fail "they differ:
$(diff "$work/C.out" "$work/ja_JP.UTF-8.out")"
grep -q '"name": "ソラ通信"' "$work/C.out" || fail "no provider in: $(<"$work/C.out")"
[[ $failures -eq $before ]] && pass

# A name two rows share: both named, in either language, and nothing typed
# for either.
scenario='a name two rows share'
before=$failures
sed 's/^provider set on 3 SoraLink$/provider set on 3 HanaNet/' "$data/three-providers.txt" \
  >"$work/shared-name.txt"
simulate "$work/shared-name.txt"
for language in ja_JP.UTF-8 C; do
  run_in "$language" connect HanaNet --password-file "$passwords"
  [[ $status -eq 5 ]] || fail "$language: exit code $status, want 5"
  grep -qF 'pp 1 HanaNet, pp 3 HanaNet' "$work/$language.err" ||
    fail "$language: both rows not named: $(<"$work/$language.err")"
done
grep -qF "more than one provider is named 'HanaNet'" "$work/C.err" || fail "C: $(<"$work/C.err")"
japanese "$work/ja_JP.UTF-8.err" || fail "ja: no Japanese in: $(<"$work/ja_JP.UTF-8.err")"
if grep -E '^line admin "(connect|pp select)' "$work/transcript.txt"; then fail "it typed that"; fi
[[ $failures -eq $before ]] && pass

echo "$failures failure(s)"
[[ $failures -eq 0 ]]
