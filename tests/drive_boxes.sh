#!/usr/bin/env bash
# A new account clears stage 2001 with the autoplay. Back in the lobby the panel has moved on to
# stage 2002, whose boxes are still locked: the first-clear box there only opens its preview and the
# gold stays (tests/drive/boxes.jsonl). Another new account goes back to stage 2001 before the tap
# (tests/drive/boxes_cleared.jsonl): the tap claims every available box of the stage, so the gold
# afterwards is at least the gold before plus the stage's first-clear gold as the shipped reward
# table gives it.
#   drive_boxes.sh VORDAN DEVSERVER ASSETS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

row="$assets/ScriptableObjects/StageRewardData/2001.json"
grep -q '"firstClearTreasureType1": *0,' "$row" || { echo "stage 2001's first-clear reward is not gold"; exit 1; }
reward="$(sed -n 's/.*"firstClearTreasureCount1": *\([0-9]*\).*/\1/p' "$row" | head -n 1)"
[ -n "$reward" ] || { echo "no first-clear gold for stage 2001"; exit 1; }

. "$(dirname "$0")/start_devserver.sh"

# drive SCRIPT STEPS: runs SCRIPT from a fresh data folder and sets `gold` to the two readings.
drive() {
  local data="$work/data-$1"
  mkdir -p "$data"
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$data" --seed 7 --autoplay \
           --drive "$(dirname "$0")/drive/$1" 2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
  echo "$out" | grep -E '^drive: '
  grep -qx "drive: ok ($2 steps)" <<<"$out" || { tail -20 "$work/run.err"; exit 1; }
  gold=($(echo "$out" | grep 'GoldText' | sed 's/.*shows //; s/,//g' | grep -oE '[0-9]+' | head -n 2))
  [ "${#gold[@]}" -ge 2 ] || { echo "expected two gold readings"; exit 1; }
}

drive boxes.jsonl 12
[ "${gold[1]}" -eq "${gold[0]}" ] || { echo "gold ${gold[0]} -> ${gold[1]}: a locked box of stage 2002 paid out"; exit 1; }
drive boxes_cleared.jsonl 14
before="${gold[0]}" after="${gold[1]}"
[ "$after" -ge "$((before + reward))" ] || { echo "gold $before -> $after, expected at least +$reward"; exit 1; }
echo "gold $before -> $after (first-clear gold $reward)"
