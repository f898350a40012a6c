#!/usr/bin/env bash
# Sets everything up, builds Kolvane and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake --preset default
cmake --build --preset default

program=build/default/ui/kolvane

# Without a display Qt would stop with a terse message about the xcb plugin;
# say plainly what is missing and how to run the window anyway.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<MESSAGE
Kolvane is built ($program), but this session has no display to show its
window on: neither DISPLAY nor WAYLAND_DISPLAY is set.

Log in to a desktop session and run this script again, or run Kolvane in a
virtual X server:

  xvfb-run -s '-screen 0 800x600x24' scripts/run.sh

To try it without a router, start the router simulator first and type
127.0.0.1:2323 as the address:

  build/default/tools/routersim/kolvane-routersim &
MESSAGE
  exit 1
fi

exec "$program"
