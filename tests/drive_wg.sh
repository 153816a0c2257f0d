#!/usr/bin/env bash
# The wasteland-revival and garanbee tabs against the loopback peer in the middle of the shipped
# first season window, where both events run: a new account that clears stage 1 opens the
# wasteland tab, takes the free water package, waters the tree once (the cycle's count reads one
# more after it), then opens the garanbee tab and takes its daily gems.
#   drive_wg.sh VORDAN DEVSERVER ASSETS_DIR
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

# The window of the shipped first wasteland-revival season (Unix seconds).
rows="$assets/JsonFiles/EventSchedule.json"
season="$(grep -o '"index": 1001,[^}]*' "$rows")"
start="$(echo "$season" | sed -n 's/.*"startTimestamp": \([0-9]*\).*/\1/p')"
end="$(echo "$season" | sed -n 's/.*"endTimestamp": \([0-9]*\).*/\1/p')"
[ -n "$start" ] && [ -n "$end" ] || { echo "no wasteland-revival season 1 in $rows"; exit 1; }
iso() { date -u -d "@$1" +%Y-%m-%dT%H:%M:%SZ; }

devserver_args="--now $(iso $(((start + end) / 2)))"
mkdir -p "$work/data"
. "$here/start_devserver.sh"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --autoplay --drive "$here/drive/wg.jsonl" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' >"$work/lines"
cat "$work/lines"
steps="$(grep -c . "$here/drive/wg.jsonl")"
grep -qxF "drive: ok ($steps steps)" "$work/lines" || { echo "expected: drive: ok ($steps steps)"; tail -20 "$work/run.err"; exit 1; }
reading() { grep -F 'ProgressText' "$work/lines" | sed -n "${1}p" | grep -o '"[0-9]*/' | tr -d '"/' | tail -1; }
before="$(reading 1)" after="$(reading 2)"
[ -n "$before" ] && [ -n "$after" ] && [ "$after" -eq $((before + 1)) ] ||
  { echo "cycle counts before and after the watering: '$before' '$after'"; exit 1; }
echo "wasteland revival: cycle $before -> $after"
