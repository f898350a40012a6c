#!/usr/bin/env bash
# The Japanese manual pages beside the English ones, as the build configured
# them: each names every option the English page names (so a new option or
# exit status does not stay English-only), declares its coding for man-db,
# and both languages format without a single warning from man and groff.
# Argument: the build's packaging/man folder.
set -uo pipefail
man_dir=$1
failures=0
log=$(mktemp)
trap 'rm -f "$log" "$log.en" "$log.ja"' EXIT
result() { # NAME OK?: the details are in $log
  if [[ $2 == yes ]]; then echo "PASS $1"; else
    echo "FAIL $1"
    sed 's/^/  /' "$log"
    failures=$((failures + 1))
  fi
}

# Long options as roff writes them, "\-\-change\-default\-route", printed
# plainly, one per line.
options_of() { grep -oE '\\-\\-[a-z0-9]+(\\-[a-z0-9]+)*' "$1" | sed 's/\\//g' | sort -u; }
# The exit statuses of the EXIT STATUS list, each a ".B N" tag.
statuses_of() { grep -xE '\.B [0-9]+' "$1" | sort -u; }
# Lines of the first list that the second lacks; none at all in the first
# is a failure too, as the page could not have been read.
all_in() { # WHAT ENGLISH-LIST JAPANESE-LIST
  [[ -s $2 ]] || { echo "no $1 found in the English page"; return 1; }
  comm -23 "$2" "$3" | sed "s/^/missing $1: /" | grep . && return 1
  return 0
}

# UTF-8 even where the desktop's locale is not, at a fixed width, with
# groff's warnings on: every line man or groff prints on standard error is
# a warning, as man itself exits 0 after them.
formats_cleanly() { # PAGE HEADING
  local page=$1 heading=$2 text
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANROFFSEQ='' man --warnings -l -E UTF-8 "$page" 2>&1 >/dev/null) ||
    { echo "man failed: $text"; return 1; }
  [[ -z $text ]] || { echo "$text"; return 1; }
  # A page groff could not read whole would lose its sections.
  LC_ALL=C.UTF-8 MANWIDTH=80 MANROFFSEQ='' man -l -E UTF-8 "$page" 2>/dev/null | grep -qx "$heading" ||
    { echo "no '$heading' heading in the formatted page"; return 1; }
}

for page in kolvane kolvanectl; do
  english=$man_dir/$page.1
  japanese=$man_dir/ja/$page.1

  for language in english japanese; do
    file=${!language}
    grep -n '@[A-Z_]*@' "$file" >"$log"
    [[ $? -eq 1 ]] && ok=yes || ok=no
    result "$language $page.1: every @VARIABLE@ configured" $ok
  done

  options_of "$english" >"$log.en"
  options_of "$japanese" >"$log.ja"
  all_in option "$log.en" "$log.ja" >"$log" 2>&1 && ok=yes || ok=no
  result "japanese $page.1 names every option of the English page" $ok

  if [[ $page == kolvanectl ]]; then
    statuses_of "$english" >"$log.en"
    statuses_of "$japanese" >"$log.ja"
    all_in 'exit status' "$log.en" "$log.ja" >"$log" 2>&1 && ok=yes || ok=no
    result "japanese $page.1 lists every exit status of the English page" $ok
  fi

  # Else man-db and groff's preconv guess the page's encoding.
  head -n1 "$japanese" >"$log"
  grep -qxF '.\" -*- coding: UTF-8 -*-' "$log" && ok=yes || ok=no
  result "japanese $page.1 declares UTF-8 on its first line" $ok

  formats_cleanly "$english" NAME >"$log" 2>&1 && ok=yes || ok=no
  result "english $page.1: man --warnings prints nothing" $ok
  formats_cleanly "$japanese" 名前 >"$log" 2>&1 && ok=yes || ok=no
  result "japanese $page.1: man --warnings prints nothing under a UTF-8 locale" $ok
done

[[ $failures -eq 0 ]]
