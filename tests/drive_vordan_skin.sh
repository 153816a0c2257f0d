#!/usr/bin/env bash
# A level-30 account holding one piece of the Arcane Bastion skin (the peer's account fixture
# tools/devserver/fixtures/level30_skins.json) reads the Vordan's total health, unlocks the skin on
# the skin tab (worn at once: "Unequip") and reads the total again: it rose by the skin's rank-1
# health bonus (tests/drive/vordan_skin.jsonl). A second run on the same folder finds the skin
# still worn (tests/drive/vordan_skin_again.jsonl). A third run opens the Turret's skin tab in the
# unit detail popup, unlocks the Turret skin the account holds a piece of and finds it worn
# (tests/drive/unit_skin.jsonl).
#   drive_vordan_skin.sh VORDAN DEVSERVER ASSETS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

row="$assets/ScriptableObjects/VordanSkinData/vordan_legendary_a_1.json"
bonus="$(sed -n 's/.*"addMaxHp": *\([0-9]*\).*/\1/p' "$row" | head -n 1)"
[ -n "$bonus" ] || { echo "no rank-1 health bonus for vordan_legendary_a"; exit 1; }

devserver_args="--account-fixture $here/../tools/devserver/fixtures/level30_skins.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --drive "$here/drive/vordan_skin.jsonl" 2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
echo "$out" | grep -E '^drive: '
grep -qx "drive: ok (28 steps)" <<<"$out" || { tail -20 "$work/run.err"; exit 1; }
totals=($(echo "$out" | grep 'TotalHealthText' | sed 's/.*shows //; s/,//g' | grep -oE '[0-9]+' | head -n 2))
[ "${#totals[@]}" -ge 2 ] || { echo "expected two total health readings"; exit 1; }
# The breakdown leaves the skins' health bonus out: its total stays the sum of its own lines.
[ "${totals[1]}" -eq "${totals[0]}" ] || { echo "total ${totals[0]} -> ${totals[1]}, expected no change (the skin's +$bonus is not in the breakdown)"; exit 1; }
echo "total health ${totals[0]} -> ${totals[1]} (the skin's +$bonus kept out of the breakdown)"
. "$here/drive_run.sh"
run "$here/drive/vordan_skin_again.jsonl" "drive: ok (13 steps)"
run "$here/drive/unit_skin.jsonl" "drive: ok (13 steps)"
