# shellcheck shell=bash
# Sourced by the scripts that run Kolvane and the router simulator in the
# background: waiting for them and for names on the session bus (a private
# one if need be), driving a window with xdotool, and stopping them, at once
# or when the script ends.
# Sourcing it sets the EXIT trap; a script that needs more at exit uses
# stop_at_exit and remove_at_exit rather than a trap of its own.

# await COMMAND...: runs COMMAND every tenth of a second until it succeeds,
# for up to ten seconds; fails if it never does.
await() {
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

# stop_at_exit VARIABLE...: at exit, kills the process whose pid each named
# variable holds then. A script empties the variable once it has waited for
# the process, so that a reused pid is never hit.
# remove_at_exit PATH...: at exit, removes each path.
at_exit_pids=()
at_exit_paths=()
stop_at_exit() { at_exit_pids+=("$@"); }
remove_at_exit() { at_exit_paths+=("$@"); }
clean_up_at_exit() {
  local variable
  for variable in "${at_exit_pids[@]}"; do
    if [[ -n ${!variable:-} ]]; then kill "${!variable}" 2>/dev/null || true; fi
  done
  if ((${#at_exit_paths[@]})); then rm -rf "${at_exit_paths[@]}"; fi
}
trap clean_up_at_exit EXIT

# stop_now VARIABLE: kills the process whose pid the named variable holds,
# if any, waits for it and empties the variable.
stop_now() {
  if [[ -n ${!1:-} ]]; then
    kill "${!1}" 2>/dev/null || true
    wait "${!1}" 2>/dev/null || true
    printf -v "$1" ''
  fi
  return 0
}

# rerun_on_private_bus [OPTION...] -- "$@": runs the calling script again,
# with its arguments, in a D-Bus session of its own (dbus-run-session with
# OPTIONs); in that run, which KOLVANE_PRIVATE_BUS marks, it returns at once.
# Called before the script starts or creates anything: exec runs no EXIT trap.
rerun_on_private_bus() {
  local options=()
  while [[ $1 != -- ]]; do options+=("$1"); shift; done
  shift
  [[ -n ${KOLVANE_PRIVATE_BUS:-} ]] ||
    exec env KOLVANE_PRIVATE_BUS=1 dbus-run-session "${options[@]}" -- "$0" "$@"
}

# on_session_bus NAME: whether a program owns NAME on the D-Bus session bus.
on_session_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# start_simulator [--echo] SIMULATOR LOG ARGUMENT...: starts kolvane-routersim
# in the background on a free loopback port, its output in LOG (with --echo,
# on stdout as well), and sets simulator_pid, and port once it listens. Fails
# if it has not said its port within ten seconds or has ended.
start_simulator() {
  local echo=false
  if [[ $1 == --echo ]]; then echo=true; shift; fi
  local simulator=$1 log=$2
  shift 2
  : >"$log"
  if $echo; then
    "$simulator" --port 0 "$@" > >(tee "$log") &
  else
    "$simulator" --port 0 "$@" >"$log" &
  fi
  simulator_pid=$!
  port=''
  for _ in $(seq 100); do
    port=$(sed -n '/port [0-9]/{s/.*port \([0-9][0-9]*\).*/\1/p;q}' "$log")
    [[ -n $port ]] && return 0
    kill -0 "$simulator_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# windows_titled TITLE: prints the ids of the visible windows with exactly
# that title. Titles are compared as getwindowname prints them: xdotool's
# own --name search reads a title that is not ASCII in the wrong encoding.
windows_titled() {
  local id
  for id in $(xdotool search --onlyvisible --name ''); do
    if [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]]; then echo "$id"; fi
  done
}

# window_shown TITLE, window_gone TITLE: whether a visible window has exactly
# that title.
window_shown() { [[ -n $(windows_titled "$1") ]]; }

window_gone() { ! window_shown "$1"; }

# await_window TITLE: prints the id of a visible window with exactly that
# title, waiting up to ten seconds for one.
await_window() {
  await window_shown "$1" || return 1
  windows_titled "$1" | head -n 1
}

# click_in WINDOW X Y: a left click at a point of the window's client area,
# then a moment for the window to answer.
# fill_in WINDOW X Y TEXT: clicks a text field, empties it and types TEXT as a
# person would.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.2; }
fill_in() {
  click_in "$1" "$2" "$3"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 10 "$4"
}
