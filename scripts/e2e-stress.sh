#!/usr/bin/env bash
# Runs the whole end-to-end suite RUNS times in a row while stress-ng keeps every
# core busy, to shake out waits that only hold on an idle machine. Each run's
# output goes to LOG_DIR/run-N.log; a line per run gives its counts and duration.
# stress-ng is stopped however the runs end.
#   scripts/e2e-stress.sh <program> <runs> <log dir>
set -u
app="$1"
runs="${2:-3}"
log_dir="$3"

command -v stress-ng >/dev/null || { echo "stress-ng is missing: bash scripts/bootstrap.sh --bench" >&2; exit 1; }
mkdir -p "$log_dir"

cores="$(nproc)"
stress-ng --cpu "$cores" --quiet &
stress_pid=$!
stop_stress() {
  kill "$stress_pid" 2>/dev/null
  wait "$stress_pid" 2>/dev/null
}
trap stop_stress EXIT
trap 'exit 130' INT TERM

echo "stress-ng --cpu $cores (pid $stress_pid); $runs runs; logs in $log_dir"
failed=0
for run in $(seq 1 "$runs"); do
  log="$log_dir/run-$run.log"
  started=$(date +%s)
  (cd e2e && TARNWELL_APP="$app" npm test) >"$log" 2>&1
  code=$?
  seconds=$(($(date +%s) - started))
  # node's test runner ends with its totals: "# pass 80", "# fail 0".
  count() { grep -E "^# $1 [0-9]+$" "$log" | tail -1 | awk '{print $3}'; }
  echo "run $run: exit $code, pass $(count pass), fail $(count fail), ${seconds} s, load $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ "$code" -ne 0 ]; then
    failed=1
    grep -E "^ *not ok" "$log" | head -20
  fi
done
exit "$failed"
