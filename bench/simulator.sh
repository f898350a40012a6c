# Sourced by the benchmark scripts. start_simulator SIMULATOR LOG ARGS...
# starts kolvane-routersim on a free loopback port in the background, its
# output in LOG, and sets simulator_pid and port once it listens.
start_simulator() {
  local simulator=$1 log=$2
  shift 2
  "$simulator" --port 0 "$@" >"$log" &
  simulator_pid=$!
  for _ in $(seq 100); do grep -q 'port [0-9]' "$log" && break; sleep 0.1; done
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$log" | head -n 1)
}
