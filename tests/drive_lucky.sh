#!/usr/bin/env bash
# The lucky roll and lucky minion tabs against the loopback peer in the middle of the shipped
# window where both run (curtain-call season 3 shares it): a new account that clears stage 1
# opens each tab, closes the season's how-to-play popup, takes the free ticket package, turns the
# skip-animation toggle on and spins once; each tab's spin count reads one more after the spin.
#   drive_lucky.sh VORDAN DEVSERVER ASSETS_DIR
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

. "$here/curtaincall_season3.sh"

devserver_args="--now $(iso $(((start + end) / 2)))"
mkdir -p "$work/data"
. "$here/start_devserver.sh"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --autoplay --drive "$here/drive/lucky.jsonl" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' >"$work/lines"
cat "$work/lines"
grep -qxF "drive: ok (43 steps)" "$work/lines" || { echo "expected: drive: ok (43 steps)"; tail -20 "$work/run.err"; exit 1; }
reading() { grep -F 'TotalSpinCountText' "$work/lines" | sed -n "${1}p" | grep -o '[0-9][0-9]*' | tail -1; }
roll1="$(reading 1)" roll2="$(reading 2)" minion1="$(reading 3)" minion2="$(reading 4)"
for pair in "$roll1 $roll2" "$minion1 $minion2"; do
  set -- $pair
  [ -n "${1:-}" ] && [ -n "${2:-}" ] && [ "$2" -eq $(($1 + 1)) ] ||
    { echo "spin counts before and after the spin: '$roll1' '$roll2' '$minion1' '$minion2'"; exit 1; }
done
echo "lucky: roll spins $roll1 -> $roll2, minion spins $minion1 -> $minion2"
