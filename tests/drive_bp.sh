#!/usr/bin/env bash
# The burger-pyramid tab against the loopback peer in the middle of the shipped first
# burger-pyramid season: a new account that clears stage 1 opens the tab, closes the season's
# how-to-play popup, takes the free ticket package and spins once; the season's spin count reads
# one more after the spin.
#   drive_bp.sh VORDAN DEVSERVER ASSETS_DIR
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
here="$(dirname "$0")"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The window of the shipped first burger-pyramid season (Unix seconds).
rows="$assets/JsonFiles/EventSchedule.json"
season="$(grep -o '"index": 11001[^}]*' "$rows")"
start="$(echo "$season" | sed -n 's/.*"startTimestamp": \([0-9]*\).*/\1/p')"
end="$(echo "$season" | sed -n 's/.*"endTimestamp": \([0-9]*\).*/\1/p')"
[ -n "$start" ] && [ -n "$end" ] || { echo "no burger-pyramid season 1 in $rows"; exit 1; }
iso() { date -u -d "@$1" +%Y-%m-%dT%H:%M:%SZ; }

devserver_args="--now $(iso $(((start + end) / 2)))"
mkdir -p "$work/data"
. "$here/start_devserver.sh"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --autoplay --drive "$here/drive/bp.jsonl" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' >"$work/lines"
cat "$work/lines"
grep -qxF "drive: ok (25 steps)" "$work/lines" || { echo "expected: drive: ok (25 steps)"; tail -20 "$work/run.err"; exit 1; }
reading() { grep -F 'TotalSpinCountText' "$work/lines" | sed -n "${1}p" | grep -o '[0-9][0-9]*' | tail -1; }
before="$(reading 1)" after="$(reading 2)"
[ -n "$before" ] && [ -n "$after" ] && [ "$after" -eq $((before + 1)) ] ||
  { echo "spin counts before and after the spin: '$before' '$after'"; exit 1; }
echo "burger pyramid: spins $before -> $after"
