#!/usr/bin/env bash
# Runs a command on a Wayland compositor of its own: weston's headless
# backend, which draws into memory and runs as root too, as CI does. The
# command finds it through WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland, and
# can take screenshots with weston-screenshooter.
# Usage: under_weston.sh [--scale N] [--size WIDTHxHEIGHT] COMMAND...
# The size is in the compositor's logical pixels, as a desktop at that scale
# has them (1280x800 at scale 2 is --size 640x400). Exits 77, which the test
# runner counts as skipped, when no compositor can start here, saying why.
set -uo pipefail
scale=1 size=1024x768
while [[ ${1:-} == --* ]]; do
  case $1 in
    --scale) scale=$2 ;;
    --size) size=$2 ;;
    *) echo "usage: $0 [--scale N] [--size WxH] COMMAND..." >&2; exit 2 ;;
  esac
  shift 2
done
skip() { echo "SKIP: $*" >&2; exit 77; }
command -v weston >/dev/null || skip "weston is not installed (scripts/setup.sh test installs it)"
compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null ||
  skip "Qt's Wayland platform plugin is not installed (package qt6-wayland)"

source "$(dirname "$0")/../../scripts/lib/desktop.sh"
# A runtime folder of its own: the socket, and nothing of the user's session.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
remove_at_exit "$XDG_RUNTIME_DIR"
socket=kolvane-test
weston_pid=''
stop_at_exit weston_pid
# --idle-time=0: no screen lock in a long run; --debug lets the screenshooter in.
weston --backend=headless-backend.so --use-pixman --width="${size%x*}" --height="${size#*x}" \
  --scale="$scale" --socket="$socket" --idle-time=0 --debug --no-config \
  --log="$XDG_RUNTIME_DIR/weston.log" >/dev/null 2>&1 &
weston_pid=$!
compositor_up() { [[ -S $XDG_RUNTIME_DIR/$socket ]] && grep -q 'launching.*desktop-shell' "$XDG_RUNTIME_DIR/weston.log"; }
if ! await compositor_up; then
  kill -0 "$weston_pid" 2>/dev/null || weston_pid=''
  skip "weston did not start: $(tail -n 3 "$XDG_RUNTIME_DIR/weston.log" 2>/dev/null | tr '\n' ' ')"
fi
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
"$@"
