#!/usr/bin/env bash
# Whether two of the simulator's transcripts hold the same bytes from
# Kolvane, but for the passwords it typed. Usage: same_session.sh A B
set -euo pipefail
masked() { sed -E 's/^(line [a-z]+-password) ".*"$/\1 (password)/' "$1"; }
diff -u <(masked "$1") <(masked "$2")
