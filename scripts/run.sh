#!/usr/bin/env bash
# Installs what is missing, builds Kolvane and starts it.
#   run.sh --demo          against the router simulator: no router needed
#   run.sh [OPTION...]     against a router; options go to kolvane (--address)
# Run it as yourself: sudo is asked for only to install missing packages.
set -euo pipefail
cd "$(dirname "$0")/.."

demo=false
if [[ ${1:-} == --demo ]]; then
  demo=true
  shift
  if (($#)); then
    echo "usage: $0 --demo   or   $0 [kolvane options]" >&2
    exit 2
  fi
fi

scripts/setup.sh run
cmake --preset default
cmake --build --preset default --target kolvane kolvane-routersim

program=build/default/ui/kolvane
simulator=build/default/tools/routersim/kolvane-routersim

# Without a display Qt would stop with a terse message about the xcb plugin;
# say plainly what is missing and how to run the window anyway.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<MESSAGE
Kolvane is built ($program), but this session has no display to show its
window on: neither DISPLAY nor WAYLAND_DISPLAY is set.

Log in to a desktop session (X11 or Wayland) and run this script again.
MESSAGE
  # setup.sh run does not bring a virtual X server: offer one only when it
  # is there.
  if command -v xvfb-run >/dev/null; then
    cat >&2 <<MESSAGE
Or run Kolvane in a virtual X server:

  xvfb-run -s '-screen 0 800x600x24' $0 $([[ $demo == true ]] && echo --demo)
MESSAGE
  else
    echo "A virtual X server could run it too: xvfb-run, in the packages xvfb and xauth." >&2
  fi
  [[ $demo == true ]] ||
    printf '\nTo try it without a router, run this script with --demo in a desktop session.\n' >&2
  exit 1
fi

if [[ $demo == true ]]; then
  exec scripts/demo.sh "$program" "$simulator" tests/data/shift-jis-names.txt
fi
exec "$program" "$@"
