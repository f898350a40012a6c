#!/usr/bin/env bash
# Installs the Debian packages Kolvane needs, and only those that are missing.
#   setup.sh run    what building and running Kolvane needs
#   setup.sh test   that, and what the tests and the package check need (default)
# Run it as yourself: it asks sudo for the installation only. Everything else
# (building, testing, running) stays with the user who called it.
set -euo pipefail
cd "$(dirname "$0")/.."

purpose=${1:-test}
run_packages=(
  clang lld cmake ninja-build pkg-config # clang brings the C++ library and binutils
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-wayland # the window on a Wayland desktop natively, not through XWayland
  qt6-tools-dev qt6-l10n-tools # qt_add_translations; lupdate and lrelease
  qt6-translations-l10n # Qt's own texts in the desktop's language, loaded at run time
  qtkeychain-qt6-dev libsecret-1-0 # the passwords in the desktop keyring
  libfontconfig-dev # the window starts fontconfig while Qt connects to the display
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic
)
test_packages=(
  libclang-rt-14-dev # the sanitizers' and the fuzzer's run-time libraries
  xvfb xauth xdotool imagemagick python3
  desktop-file-utils appstream lintian man-db
  libx11-dev libxdamage-dev # the benchmark's window timer: windows mapped and drawn
  gnome-keyring dbus-daemon dbus-bin # a private Secret Service for the keyring test
  python3-dbus python3-gi # a Secret Service that misbehaves, for the keyring fault test
  at-spi2-core python3-pyatspi # the accessibility bus, and a screen reader's view of it
  qt6-gtk-platformtheme # the windows in GTK's Adwaita dark palette
  bash-completion # loads kolvanectl's completion in its test
  systemd # systemd-analyze verify and calendar, for the units kolvanectl schedule writes
  weston # a headless Wayland compositor for the windows' Wayland tests
)
case $purpose in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
      echo "sudo is not installed: as root, install these packages with" >&2
      echo "  apt-get install ${missing[*]}" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A tree once built as root (as older instructions said) leaves a build
# folder the user cannot write to; say so instead of failing deep in CMake.
if [[ -e build && ( ! -w build || -n $(find build -maxdepth 3 ! -writable -print -quit) ) ]]; then
  owner=$(stat -c %U build)
  echo "The build folder $(pwd)/build cannot be written by $(id -un) (it belongs to $owner)." >&2
  echo "Remove it once, then run this again:  sudo rm -rf '$(pwd)/build'" >&2
  exit 1
fi

# A build folder configured with GCC, as the default one was until clang
# became the compiler of both presets: CMake would throw its cache away and
# configure again without the preset's settings (no optimisation). Forget
# that configuration, so that the preset sets the folder up afresh.
for cache in build/default/CMakeCache.txt build/sanitizers/CMakeCache.txt; do
  if [[ -f $cache ]] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$cache"; then
    echo "$(dirname "$cache") was configured for another compiler; it is configured afresh."
    rm -rf "$cache" "$(dirname "$cache")/CMakeFiles"
  fi
done
