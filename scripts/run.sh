#!/usr/bin/env bash
# Starts the built program; says so plainly when there is no display to show its window on.
set -u
app="$1"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tarnwell needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Start it from a desktop session, or under a virtual display: xvfb-run -a make run" >&2
  exit 1
fi
exec "$app"
