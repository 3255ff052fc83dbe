#!/usr/bin/env bash
# Starts the built program. Without a display the program itself stops with exit
# code 101 and says why; this adds how to give it one.
set -u
app="$1"
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: DISPLAY is not set. Start Tarnwell from a desktop session, or under a virtual display: xvfb-run -a make run" >&2
fi
exec "$app"
