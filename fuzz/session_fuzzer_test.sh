#!/usr/bin/env bash
# Runs the session fuzzer on its seeds, then for a short while from them.
#   session_fuzzer_test.sh FUZZER SEEDS DICT WORKDIR [SECONDS]
# New inputs and any crashing input go to WORKDIR, never into the seeds.
set -euo pipefail
fuzzer=$1 seeds=$2 dict=$3 work=$4 seconds=${5:-20}

rm -rf "$work"
mkdir -p "$work/found"
options=(-dict="$dict" -max_len=4096 -timeout=10 -rss_limit_mb=2048
         -artifact_prefix="$work/" -print_final_stats=1)

echo "== every seed"
"$fuzzer" "${options[@]}" -runs=0 "$seeds"

echo "== $seconds s from the seeds"
"$fuzzer" "${options[@]}" -max_total_time="$seconds" "$work/found" "$seeds"
