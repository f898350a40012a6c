#!/usr/bin/env bash
# Fails, naming the texts, when a text of the sources has no finished
# translation in one of the .ts files, or when lupdate cannot place a text.
# Each .ts file is brought up to date with the sources in a scratch copy,
# so a new or changed text counts at once; the file itself is left alone.
# Usage: check_complete.sh LUPDATE TR-FUNCTION-ALIASES SOURCE-LIST TS-FILE...
set -euo pipefail
lupdate=$1 aliases=$2 sources=$3
shift 3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
for ts in "$@"; do
  copy=$scratch/$(basename "$ts")
  cp "$ts" "$copy"
  if ! "$lupdate" -silent -no-obsolete -locations none -tr-function-alias "$aliases" \
    "@$sources" -ts "$copy" 2>"$scratch/warnings" || [[ -s $scratch/warnings ]]; then
    echo "lupdate could not place every text for $ts:" >&2
    cat "$scratch/warnings" >&2
    failed=1
  fi
  # A message is missing its translation when lupdate marks it unfinished
  # (new, or its source text changed) or its translation is empty.
  if ! awk -v ts="$ts" '
      /<source>/ { source = $0; sub(/.*<source>/, "", source); sub(/<\/source>.*/, "", source) }
      /<translation/ && (/type="unfinished"/ || /<translation><\/translation>/) {
        if (!missing++) print ts " has no finished translation for:"
        print "  " source
      }
      END { exit missing > 0 }' "$copy" >&2; then
    failed=1
  fi
done
if ((failed)); then
  echo "Run 'cmake --build --preset default --target update_translations' and translate" \
    "what it marks unfinished." >&2
fi
exit "$failed"
