#!/usr/bin/env bash
# Installs the built program under PREFIX (staged below DESTDIR when it is set) and
# records every installed file, so that uninstall.sh removes exactly those.
#   install.sh BUILD_DIR PREFIX [DESTDIR]
set -euo pipefail
build=$1
prefix=$2
destdir=${3:-}
[ -n "$destdir" ] && destdir=$(realpath -m "$destdir")
case "$prefix" in /*) ;; *) echo "PREFIX must be an absolute path: $prefix" >&2; exit 1 ;; esac

DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix"
# The record holds the paths as they are on the installed system, without DESTDIR.
# CMake's own list has no newline after its last line.
manifest="$destdir$prefix/share/tarnwell/install-manifest"
mkdir -p "$(dirname "$manifest")"
while IFS= read -r file || [ -n "$file" ]; do
  printf '%s\n' "${file#"$destdir"}"
done < "$build/install_manifest.txt" > "$manifest"
echo "Installed Tarnwell into $destdir$prefix (uninstall with: make uninstall PREFIX=$prefix${destdir:+ DESTDIR=$destdir})"
