#!/usr/bin/env bash
# The files a desktop reads, checked with the desktop's own tools: the
# desktop entry (desktop-file-validate: not even a hint), the AppStream
# metadata (appstreamcli, offline: no error, no warning), and the manual
# pages (man: no warning; every option of a program's --help documented, and
# none that the program does not have).
# Arguments: the build's packaging folder, kolvane, kolvane-routersim, app id,
# kolvanectl.
set -uo pipefail
out=$1 kolvane=$2 simulator=$3 app_id=$4 kolvanectl=$5
failures=0
result() { # NAME OUTPUT-FILE-OR-EMPTY OK?
  if [[ $3 == yes ]]; then echo "PASS $1"; else
    echo "FAIL $1"; [[ -n $2 ]] && sed 's/^/  /' "$2"
    failures=$((failures + 1))
  fi
}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

desktop-file-validate "$out/$app_id.desktop" >"$log" 2>&1
[[ $? -eq 0 && ! -s $log ]] && ok=yes || ok=no
result "desktop-file-validate $app_id.desktop" "$log" $ok

appstreamcli validate --no-net "$out/$app_id.metainfo.xml" >"$log" 2>&1
[[ $? -eq 0 ]] && ! grep -qE '^(E|W):' "$log" && ok=yes || ok=no
result "appstreamcli validate $app_id.metainfo.xml" "$log" $ok

for program in "$kolvane" "$simulator" "$kolvanectl"; do
  name=$(basename "$program")
  page=$out/man/$name.1
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$log" >/dev/null
  [[ ! -s $log ]] && ok=yes || ok=no
  result "man $name.1 without warnings" "$log" $ok

  # Options as --help lists them, and as the page's option list names them
  # (roff writes "\-\-name" in its .TP headings).
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | grep -oE '^ +(-[a-z], )?--[a-z-]+' |
    grep -oE -- '--[a-z-]+' | sort -u >"$log.help"
  grep -A1 '^\.TP' "$page" | grep -oE '\\-\\-[a-z\\-]+' | sed 's/\\//g' | sort -u >"$log.man"
  diff "$log.help" "$log.man" >"$log" && ok=yes || ok=no
  result "$name.1 documents exactly the options of --help (< help, > page)" "$log" $ok
  rm -f "$log.help" "$log.man"
done

[[ $failures -eq 0 ]]
