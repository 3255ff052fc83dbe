#!/bin/sh
# Started by WebKitWebDriver in place of the program: runs it with the driver's
# arguments and records, in the session's run folder, when it started, its process
# id, its output and how it ended, for the tests to read.
run="$TARNWELL_E2E_RUN_DIR"
date +%s%3N > "$run/start-ms"
"$TARNWELL_E2E_APP" "$@" >"$run/stdout.log" 2>"$run/stderr.log" &
pid=$!
echo "$pid" > "$run/pid"
trap 'kill -TERM "$pid" 2>/dev/null' TERM INT
# A signal interrupts wait before the program has ended: wait again until it has.
while :; do
  wait "$pid"
  code=$?
  kill -0 "$pid" 2>/dev/null || break
done
echo "$code" > "$run/exit-code.tmp" && mv "$run/exit-code.tmp" "$run/exit-code"
exit "$code"
