#!/usr/bin/env bash
# Starts the front end's Vite server on localhost:1420, waits until it answers, then
# runs the development build of the program, which loads its page from there with
# hot reload. Closing the window stops the server; so does Ctrl+C.
#   dev.sh PATH_TO_DEV_BUILD_OF_TARNWELL
set -u
app="$1"
url="http://localhost:1420/"
cd "$(dirname "$0")/../frontend"

# True once Vite answers: its client script tells it from another server on the port.
answers() {
  kill -0 "$vite" 2>/dev/null &&
    node -e 'fetch(process.argv[1]).then((r) => process.exit(r.ok ? 0 : 1), () => process.exit(1))' "$url@vite/client"
}

# Vite itself, not through npx, so that the process id below is the server's.
./node_modules/.bin/vite &
vite=$!
trap 'kill "$vite" 2>/dev/null; wait "$vite" 2>/dev/null' EXIT
trap 'exit 130' INT TERM

for _ in $(seq 1 150); do
  if ! kill -0 "$vite" 2>/dev/null; then
    echo "The Vite server did not start (is port 1420 already in use?)" >&2
    exit 1
  fi
  answers && break
  sleep 0.2
done
if ! answers; then
  echo "The Vite server does not answer at $url" >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ]; then
  echo "No display: DISPLAY is not set. Start it from a desktop session, or under a virtual display: xvfb-run -a make dev" >&2
fi
"$app"
