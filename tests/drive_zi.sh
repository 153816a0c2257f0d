#!/usr/bin/env bash
# The golden-zergling and infinity-craft events against the loopback peer in the middle of the
# shipped window where both run (curtain-call season 3 shares it): a new account that clears
# stage 1 opens the golden-zergling tab, closes the season's rules popup, takes the free pick and
# closes its reward popup (the free-pick countdown then shows), closes the event window, opens
# the infinity-craft screen from the lobby and claims the free slot up for claim, whose reward
# popup shows the first amount of the first free slot of the player's band.
#   drive_zi.sh VORDAN DEVSERVER ASSETS_DIR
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

# The drive expects the first amount of the band's first free slot (levels 1-30): the table's
# first row of that band must still be free and pay that amount.
expected="$(grep -o '"contains":"[0-9]*"' "$here/drive/zi.jsonl" | grep -o '[0-9][0-9]*')"
first="$(tr -d ' \n' <"$assets/JsonFiles/InfinityCraftTableData.json" | grep -o '{"index":[0-9]*,"startLevel":1,[^}]*}' | head -1)"
echo "$first" | grep -q '"isFree":true' || { echo "the first slot of levels 1-30 is not free: $first"; exit 1; }
amount="$(echo "$first" | sed -n 's/.*"amount":\[\([0-9]*\).*/\1/p')"
[ "$amount" = "$expected" ] || { echo "the first free slot pays $amount, the drive expects $expected"; exit 1; }

. "$here/curtaincall_season3.sh"

devserver_args="--now $(iso $(((start + end) / 2)))"
mkdir -p "$work/data"
. "$here/start_devserver.sh"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --autoplay --drive "$here/drive/zi.jsonl" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' || true
echo "$out" | grep -qxF "drive: ok (27 steps)" || { echo "expected: drive: ok (27 steps)"; tail -20 "$work/run.err"; exit 1; }
