#!/usr/bin/env bash
# The boss stages 31-36 (stages 2031-2036) each played by a new account under --autoplay against
# the loopback peer: every run prints its stage line with all five waves played, whether the boss
# fell or the Vordan did.
#   play_stage_bosses.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"
for stage in 31 32 33 34 35 36; do
  mkdir -p "$work/data$stage"
  code=0
  "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data$stage" --seed 7 --autoplay \
    --play-stage "$stage" >"$work/out$stage" 2>"$work/err$stage" || code=$?
  line="$(grep -E "^stage $stage: " "$work/out$stage" || true)"
  echo "$line"
  [ "$code" = 0 ] || { echo "stage $stage exited $code"; tail -20 "$work/err$stage"; exit 1; }
  printf '%s\n' "$line" | grep -qE "^stage $stage: (cleared|failed) waves 5/5 kills [0-9]+ time [0-9]+\.[0-9]\$" ||
    { echo "stage $stage did not play its five waves"; tail -20 "$work/err$stage"; exit 1; }
done
