#!/usr/bin/env bash
# Makes the Debian package of a build that is up to date, in BUILD/package,
# and with --check checks it. scripts/package.sh runs it after building;
# the default build's tests run it as package_check.
# Usage: make_package.sh BUILD [--check]
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$build/package"
(cd "$build" && cpack --config CPackConfig.cmake)

source "$build/packaging/package-facts.sh" # version, app_id
deb=$build/package/kolvane_${version}_amd64.deb
echo "Built $deb"
if [[ ${2:-} == --check ]]; then
  "$here/check_package.sh" "$deb" "$version" "$app_id"
fi
