#!/usr/bin/env bash
# Builds the Debian package build/default/package/kolvane_VERSION_amd64.deb
# from the default build. With --check, then checks it (contents,
# dependencies, lintian, the packaged programs' versions).
# Install it with:  sudo apt install ./build/default/package/kolvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh "$([[ ${1:-} == --check ]] && echo test || echo run)"
cmake --preset default
cmake --build --preset default --target kolvane kolvanectl kolvane-routersim kolvane_desktop_files
packaging/make_package.sh build/default "$@"
