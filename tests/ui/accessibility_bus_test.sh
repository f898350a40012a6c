#!/usr/bin/env bash
# The windows on a real accessibility bus, as screen readers meet them: a
# private D-Bus session that this script starts, with the AT-SPI bus on it.
# Run it under xvfb-run. Arguments: at-spi-bus-launcher,
# password_accessibility_test, kolvane, kolvane-routersim.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib/desktop.sh"
rerun_on_private_bus -- "$@"
launcher=$1 password_test=$2 kolvane=$3 simulator=$4
launcher_pid=''
stop_at_exit launcher_pid

"$launcher" >/dev/null 2>&1 &
launcher_pid=$!
await on_session_bus org.a11y.Bus || { echo "the AT-SPI bus did not start" >&2; exit 1; }

# Qt speaks on the bus only when asked to: by a screen reader that says it
# runs, or by this.
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
status=0
"$password_test" || status=1
# The real program against the simulator, heard, read and walked by a
# screen reader's library on the bus. The system's Python, which has
# pyatspi, whatever python3 comes first.
"$here/screen_reader.py" "$kolvane" "$simulator" || status=1
exit $status
