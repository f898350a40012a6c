#!/usr/bin/env bash
# Kolvane's command line as a terminal sees it: what goes to stdout and
# stderr, and the exit code. --help and --version must answer without a
# display; a wrong option must be refused before any window opens.
# Arguments: kolvane, the version it must print.
set -uo pipefail
kolvane=$1 version=$2
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# check NAME EXIT-CODE STDOUT-PATTERN STDERR-PATTERN -- ENVIRONMENT... -- ARGUMENTS...
# Patterns are grep -E; an empty pattern means the stream must be empty.
check() {
  local name=$1 want_code=$2 want_out=$3 want_err=$4
  shift 5
  local environment=()
  while [[ $1 != -- ]]; do environment+=("$1"); shift; done
  shift
  local code=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${environment[@]}" \
    timeout 20 "$kolvane" "$@" >"$work/out" 2>"$work/err" </dev/null || code=$?
  local problem=''
  [[ $code -eq $want_code ]] || problem+=" exit code $code, not $want_code;"
  for stream in out err; do
    local want
    [[ $stream == out ]] && want=$want_out || want=$want_err
    if [[ -z $want ]]; then
      [[ -s $work/$stream ]] && problem+=" std$stream is not empty;"
    else
      grep -Eq -- "$want" "$work/$stream" || problem+=" std$stream does not match /$want/;"
    fi
  done
  if [[ -n $problem ]]; then
    failures=$((failures + 1))
    echo "FAIL $name:$problem"
    sed 's/^/  stdout: /' "$work/out"
    sed 's/^/  stderr: /' "$work/err"
  else
    echo "PASS $name"
  fi
}

escaped_version=${version//./\\.}
check "--version without a display" 0 "^Kolvane $escaped_version\$" '' -- -- --version
check "-v without a display" 0 "^Kolvane $escaped_version\$" '' -- -- -v
check "--help without a display" 0 '--address <host\[:port\]>' '' -- -- --help
check "--version before a Qt option" 0 "^Kolvane $escaped_version\$" '' -- -- -platform offscreen --version
check "unknown option" 1 '' "Unknown option 'bogus'" \
  -- QT_QPA_PLATFORM=offscreen -- --bogus
check "no password on the command line" 1 '' "Unknown option 'password'" \
  -- QT_QPA_PLATFORM=offscreen -- --password secret
check "address without its value" 1 '' "Missing value after '--address'" \
  -- QT_QPA_PLATFORM=offscreen -- --address
check "an address needs --address" 1 '' "A router address goes after --address" \
  -- QT_QPA_PLATFORM=offscreen -- 192.168.0.1

check "a wrong option points to --help" 1 '' "^Try 'kolvane --help'\.$" \
  -- QT_QPA_PLATFORM=offscreen -- --bogus

# A Japanese desktop: Kolvane's words and Qt's in Japanese, the version as
# it is; English first among the desktop's languages keeps English.
check "--help in Japanese" 0 '^  --address <host\[:port\]> +ルータのアドレス欄' '' \
  -- LANG=ja_JP.UTF-8 -- --help
check "Qt's words of --help in Japanese" 0 '^使い方: .*\[オプション\]$' '' -- LANG=ja_JP.UTF-8 -- --help
check "--version in Japanese" 0 "^Kolvane $escaped_version\$" '' -- LANG=ja_JP.UTF-8 -- --version
check "a wrong option in Japanese" 1 '' "^詳しくは 'kolvane --help' を実行してください。\$" \
  -- QT_QPA_PLATFORM=offscreen LANG=ja_JP.UTF-8 -- --bogus
check "Qt's refusal of a wrong option in Japanese" 1 '' "'bogus' は未知のオプションです" \
  -- QT_QPA_PLATFORM=offscreen LANG=ja_JP.UTF-8 -- --bogus
check "English before Japanese in LANGUAGE" 0 'Start with HOST\[:PORT\]' '' \
  -- LANGUAGE=en:ja LANG=ja_JP.UTF-8 -- --help

# The whole output, not just a line of it.
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$kolvane" --version)
if [[ $printed == "Kolvane $version" ]]; then echo "PASS --version prints one line"
else echo "FAIL --version printed: $printed"; failures=$((failures + 1)); fi

[[ $failures -eq 0 ]]
