#!/usr/bin/env bash
# Installs the build into a fresh DESTDIR with `make install`'s script, checks the
# tree, or uninstalls it and checks that nothing it installed is left.
#   installed_tree.sh install ROOT PREFIX BUILD_DIR
#   installed_tree.sh check ROOT PREFIX
#   installed_tree.sh uninstall ROOT PREFIX
set -euo pipefail
mode=$1
root=$2
prefix=$3
base="$root$prefix"
id=com.orlenvaux.tarnwell
scripts="$(dirname "$0")/../../../scripts"
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$mode" = install ]; then
  rm -rf "$root"
  bash "$scripts/install.sh" "$4" "$prefix" "$root" >/dev/null
elif [ "$mode" = check ]; then
  [ -x "$base/bin/tarnwell" ] || fail "no program at $base/bin/tarnwell"
  entry="$base/share/applications/$id.desktop"
  desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
  for key in "Name=Tarnwell" "Exec=tarnwell" "Icon=$id" "Terminal=false" "StartupWMClass=Tarnwell"; do
    grep -qxF "$key" "$entry" || fail "$entry lacks $key"
  done
  # Each themed size holds the PNG of that size.
  for size in 32 128 256; do
    png="$base/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$png" ] || fail "missing $png"
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims"
  done
  grep -q "<svg" "$base/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
else
  manifest="$base/share/tarnwell/install-manifest"
  [ -f "$manifest" ] || fail "no install record at $manifest"
  installed=$(sed "s|^|$root|" "$manifest")
  bash "$scripts/uninstall.sh" "$prefix" "$root" >/dev/null
  left=$(find "$root" -type f -o -type l)
  [ -z "$left" ] || fail "left after uninstall: $left"
  for file in $installed; do
    [ ! -e "$file" ] || fail "$file is still there"
  done
fi
