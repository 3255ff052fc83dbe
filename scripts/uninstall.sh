#!/usr/bin/env bash
# Removes what install.sh installed under PREFIX (below DESTDIR when set): the files
# its record lists, then the record and its folder. Shared folders such as
# share/applications stay.
#   uninstall.sh PREFIX [DESTDIR]
set -euo pipefail
prefix=$1
destdir=${2:-}
[ -n "$destdir" ] && destdir=$(realpath -m "$destdir")
manifest="$destdir$prefix/share/tarnwell/install-manifest"
if [ ! -f "$manifest" ]; then
  echo "Nothing to uninstall: no record of an installation at $manifest" >&2
  exit 1
fi
while IFS= read -r file; do
  # The record names only files under the prefix it was installed to.
  case "$file" in
    "$prefix"/*) rm -f -- "$destdir$file" ;;
    *) echo "Skipping $file: not under $prefix" >&2 ;;
  esac
done < "$manifest"
rm -f -- "$manifest"
rmdir -- "$(dirname "$manifest")"
echo "Uninstalled Tarnwell from $destdir$prefix"
