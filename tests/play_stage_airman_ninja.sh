#!/usr/bin/env bash
# The stage run with the AirMan and the Ninja against the loopback peer from a fresh data folder:
# both are placed by their spawn cards in stage 3, the run exits 0 after the stage line and each
# hero line shows hits and damage above 0, the AirMan at least 2 hits.
#   play_stage_airman_ninja.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"

mkdir -p "$work/data"
code=0
"$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --play-stage 3 --autoplay \
  --heroes AirMan,Ninja >"$work/out" 2>"$work/err" || code=$?
cat "$work/out"
[ "$code" = 0 ] || { echo "the AirMan and the Ninja run exited $code"; tail -20 "$work/err"; exit 1; }
grep -qE '^stage 3: (cleared|failed) waves [0-9]+/5 kills [0-9]+ time [0-9]+\.[0-9]$' "$work/out" ||
  { echo "unexpected stage line"; exit 1; }
for hero in AirMan Ninja; do
  grep -qE "^hero $hero slot [0-9]: hits [1-9][0-9]* damage [1-9][0-9]*\$" "$work/out" ||
    { echo "no $hero line with hits and damage"; exit 1; }
done
# The wind is aimed where its target stands and lingers on what it covers: it lands more than one
# damage tick in the stage, not a lone brush with an enemy it passed between two ticks.
grep -qE '^hero AirMan slot [0-9]: hits ([2-9]|[1-9][0-9]+) ' "$work/out" ||
  { echo "the AirMan's wind landed fewer than 2 hits"; exit 1; }
