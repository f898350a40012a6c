#!/usr/bin/env bash
# Installs a kolvane .deb on a fresh Debian 12 (a minimal debootstrap into
# ROOT) with apt, as a user would, and checks that the menu finds it: the
# desktop entry in place, its icon in the hicolor theme and in the theme's
# cache, and the program starting. With Xvfb on the host, it also times the
# start of kolvane to its visible window in the fresh system.
# Needs root, debootstrap and the network; takes some minutes. Not run by
# the test command. Usage: try_on_fresh_debian.sh DEB ROOT
set -euo pipefail
deb=$(realpath "$1") root=$2
[[ ! -e $root ]] || { echo "$root exists; give a new folder" >&2; exit 2; }
# The Debian archive as this machine's apt reaches it (its mirror, a local
# cache, a proxy), not a host named here.
repository() { # RELEASE: the URI apt takes that release from
  apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | awk -v release="$1" '$2 == release { print $1; exit }'
}
mirror=$(repository bookworm) updates=$(repository bookworm-updates)
security=$(repository bookworm-security)
[[ -n $mirror ]] || { echo "apt has no source for bookworm: run apt-get update" >&2; exit 1; }
proxy=''
eval "$(apt-config shell proxy Acquire::http::Proxy)"
if [[ -n $proxy ]]; then export http_proxy=$proxy; fi

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}"; done
}
trap cleanup EXIT
bind() { mkdir -p "$root$1"; mount --bind "$1" "$root$1"; mounted+=("$root$1"); }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
seconds_since() { echo "$(( ($(date +%s%N) - $1) / 1000000 )) ms"; }

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log"
{
  echo "deb $mirror bookworm main"
  if [[ -n $updates ]]; then echo "deb $updates bookworm-updates main"; fi
  if [[ -n $security ]]; then echo "deb $security bookworm-security main"; fi
} >"$root/etc/apt/sources.list"
if [[ -n $proxy ]]; then
  echo "Acquire::http::Proxy \"$proxy\";" >"$root/etc/apt/apt.conf.d/01proxy"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
bind /dev
bind /dev/pts
bind /tmp/.X11-unix

cp "$deb" "$root/root/"
start=$(date +%s%N)
in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "/root/$(basename "$deb")" |
  grep -E 'newly installed|Need to get|After this'
echo "apt install: $(seconds_since "$start")"

app_id=$(in_root dpkg -L kolvane | sed -n 's|^/usr/share/applications/\(.*\)\.desktop$|\1|p')
desktop=/usr/share/applications/$app_id.desktop
icon=$(sed -n 's/^Icon=//p' "$root$desktop")
echo "desktop entry: $desktop, icon $icon"
for size in 16 24 32 48 64 128 256; do
  test -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png"
done
grep -q "$icon" "$root/usr/share/icons/hicolor/icon-theme.cache"
echo "icons: all sizes in hicolor and in its cache"
in_root kolvane --version
in_root kolvanectl --version

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  Xvfb :71 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  start=$(date +%s%N)
  in_root env DISPLAY=:71 kolvane >/dev/null 2>&1 &
  kolvane=$!
  DISPLAY=:71 xdotool search --sync --onlyvisible --name '^Kolvane$' >/dev/null
  echo "kolvane to its window: $(seconds_since "$start")"
  kill "$kolvane" "$xvfb"
fi
