#!/usr/bin/env bash
# Sets everything up, builds Kolvane and runs the whole test suite:
# every test in the normal build, its Debian package made and checked among
# them, then the whole program and its tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer (clang), with the session fuzzer on its
# seeds and for a short run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset default
cmake --build --preset default
ctest --preset default

cmake --preset sanitizers
cmake --build --preset sanitizers
ctest --preset sanitizers
