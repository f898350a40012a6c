#!/bin/sh
# Runs a test (its command line follows) where localhost is both ::1 and
# 127.0.0.1, as on many systems: in a mount namespace of its own, over a
# hosts file of its own. Skipped (77) where no such namespace can be made
# (not root, or a container that forbids it).
set -eu
hosts=$(mktemp)
trap 'rm -f "$hosts"' EXIT
printf '::1 localhost\n127.0.0.1 localhost\n' >"$hosts"
in_namespace() {
  unshare --mount --propagation private \
    sh -c 'mount --bind "$0" /etc/hosts && exec "$@"' "$hosts" "$@"
}
in_namespace true 2>/dev/null || exit 77
in_namespace "$@"
