#!/usr/bin/env bash
# Checks a built kolvane .deb: its control fields and dependencies, the
# exact list of files with their owners and modes, lintian, that the desktop
# entry, icons and metadata point at each other and at programs in the
# package, and that the packaged programs start and print their versions.
# Usage: check_package.sh DEB VERSION APP-ID
set -uo pipefail
deb=$1 version=$2 app_id=$3
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check() { # NAME COMMAND...: passes when the command succeeds
  local name=$1
  shift
  if "$@" >"$work/log" 2>&1; then echo "PASS $name"; else
    echo "FAIL $name"
    sed 's/^/  /' "$work/log"
    failures=$((failures + 1))
  fi
}
field() { dpkg-deb -f "$deb" "$1"; }

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed size $(field Installed-Size) KiB"
echo "depends: $(field Depends)"
echo "recommends: $(field Recommends)"

same() { [[ $1 == "$2" ]] || { echo "got '$1', want '$2'"; return 1; }; }
check "Package is kolvane" same "$(field Package)" kolvane
check "Version is $version" same "$(field Version)" "$version"
check "Architecture is amd64" same "$(field Architecture)" amd64

# Dependencies: the Qt libraries (QtNetwork for the simulator alone), the
# X11 platform plugin and Qt's translations, the Japanese font; nothing that
# only building or testing needs.
names() { field "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//'; } # FIELD: its package names
lists() { names "$1" | grep -qx "$2" || { echo "$1: $(field "$1")"; return 1; }; } # FIELD PACKAGE
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-qpa-plugins \
  qt6-translations-l10n fonts-ipafont-gothic libqt6keychain1 libsecret-1-0 libc6 libstdc++6; do
  check "depends on $package" lists Depends "$package"
done
# Native on Wayland desktops, without making X11 systems install it.
check "recommends qt6-wayland" lists Recommends qt6-wayland
no_build_only() { ! names Depends | grep -E -- '-dev$|gtest|gmock|benchmark|clang|xvfb|xdotool'; }
check "depends on nothing that only building or testing needs" no_build_only

# Every file, with owner and mode; directories are left to dpkg.
cat >"$work/expected" <<LIST
-rwxr-xr-x root/root ./usr/bin/kolvane
-rwxr-xr-x root/root ./usr/bin/kolvane-routersim
-rwxr-xr-x root/root ./usr/bin/kolvanectl
-rw-r--r-- root/root ./usr/share/bash-completion/completions/kolvanectl
-rw-r--r-- root/root ./usr/share/applications/$app_id.desktop
-rw-r--r-- root/root ./usr/share/doc/kolvane/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/kolvane/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/24x24/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/kolvane/translations/kolvane_ja.qm
-rw-r--r-- root/root ./usr/share/man/man1/kolvane-routersim.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/kolvane.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/kolvanectl.1.gz
-rw-r--r-- root/root ./usr/share/man/ja/man1/kolvane.1.gz
-rw-r--r-- root/root ./usr/share/man/ja/man1/kolvanectl.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$app_id.metainfo.xml
LIST
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort >"$work/contents"
check "holds exactly the expected files (< expected, > package)" \
  diff <(sort "$work/expected") "$work/contents"

check "lintian: no error, no warning" lintian --fail-on error,warning "$deb"

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/$app_id.desktop
entry() { sed -n "s/^$1=//p" "$desktop"; }
check "the desktop entry starts a packaged program" test -x "$root/usr/bin/$(entry Exec)"
icons_in_place() {
  for size in 16 24 32 48 64 128 256; do
    local png=$root/usr/share/icons/hicolor/${size}x$size/apps/$(entry Icon).png
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [[ $(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //') == \
      "0 0 $((size >> 8)) $((size & 255)) 0 0 $((size >> 8)) $((size & 255))" ]] ||
      { echo "$png is missing or not $size x $size"; return 1; }
  done
}
check "the desktop entry's icon is there at every size" icons_in_place
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
check "the metadata launches the packaged desktop entry" \
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
check "the metadata names this version" grep -q "<release version=\"$version\"" "$metainfo"

for program in kolvane kolvanectl kolvane-routersim; do
  binary=$root/usr/bin/$program
  check "$program carries no library search path of its own" \
    bash -c "! readelf -d '$binary' | grep -E 'RPATH|RUNPATH'"
  [[ $program == kolvane ]] && name=Kolvane || name=$program
  check "packaged $program --version prints '$name $version' without a display" \
    same "$(env -u DISPLAY -u WAYLAND_DISPLAY "$binary" --version 2>&1)" "$name $version"
done

# The packaged program finds its translations where the package put them.
check "packaged kolvane --help speaks Japanese under LANG=ja_JP.UTF-8" \
  bash -c "env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
    LANG=ja_JP.UTF-8 '$root/usr/bin/kolvane' --help | grep -q 'ルータのアドレス欄'"

# The program reaches the router on QtCore and POSIX calls: QtNetwork would
# load Kerberos, libproxy and 1.5 MiB more at every start.
check "kolvane does not link QtNetwork" \
  bash -c "! readelf -d '$root/usr/bin/kolvane' | grep -i 'NEEDED.*network'"
# kolvanectl runs where there is no display, from a timer.
check "kolvanectl links neither Qt Gui nor Widgets nor Network" \
  bash -c "! readelf -d '$root/usr/bin/kolvanectl' | grep -iE 'NEEDED.*(gui|widgets|network)'"
check "kolvanectl loads neither Qt Gui nor Widgets" \
  bash -c "! ldd '$root/usr/bin/kolvanectl' | grep -iE 'qt6(gui|widgets)'"

[[ $failures -eq 0 ]]
