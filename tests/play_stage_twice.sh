#!/usr/bin/env bash
# Plays stage 1 twice against the loopback peer, each run from a fresh data folder with the same
# seed: each prints one "stage 1: cleared|failed waves A/B kills K time T" line (B the wave count
# of stage 2001) and exits 0, and both runs end alike (outcome, waves and kills). With "strict"
# the two lines must be the same to the tenth of a second as well.
#   play_stage_twice.sh VORDAN DEVSERVER WAVE_COUNT [strict]
# (bash tests/play_stage_twice.sh build/dev/app/vordan build/dev/tools/devserver/devserver 5)
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" waves="$3" strict="${4:-}"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"

lines=()
for run in 1 2; do
  mkdir -p "$work/data$run"
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data$run" \
            --play-stage 1 --seed 7 --autoplay 2>"$work/run$run.err")" || {
    echo "run $run exited non-zero:"; echo "$out"; tail -20 "$work/run$run.err"; exit 1; }
  line="$(printf '%s\n' "$out" | grep -E '^stage 1: ' || true)"
  count="$(printf '%s\n' "$out" | grep -cE '^stage 1: ' || true)"
  echo "run $run: $line"
  [ "$count" = 1 ] || { echo "run $run printed $count stage lines"; exit 1; }
  printf '%s\n' "$line" | grep -qE "^stage 1: (cleared|failed) waves [0-9]+/$waves kills [0-9]+ time [0-9]+\.[0-9]$" ||
    { echo "run $run: unexpected line"; exit 1; }
  lines+=("$line")
done
if [ "$strict" = strict ]; then
  [ "${lines[0]}" = "${lines[1]}" ] || { echo "the two runs differ"; exit 1; }
else
  [ "${lines[0]% time *}" = "${lines[1]% time *}" ] || { echo "the two runs end differently"; exit 1; }
  [ "${lines[0]}" = "${lines[1]}" ] || echo "the two runs end alike; their battle times differ"
fi
