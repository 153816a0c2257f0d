#!/usr/bin/env bash
# A new account plays stage 1 (its level 2 opens the unit upgrade tab), then a drive
# (tests/drive/units.jsonl) raises the Turret to level 2 on the unit upgrade tab; a second run on the
# same data folder finds the Turret's slot at level 2.
#   drive_unit_upgrade.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
script="$(dirname "$0")/drive/units.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"
url="http://127.0.0.1:$port"
mkdir -p "$work/data"
"$vordan" --headless --server "$url" --data-dir "$work/data" --seed 7 --play-stage 1 --autoplay \
  >"$work/stage.out" 2>"$work/stage.err" || { cat "$work/stage.out"; tail -20 "$work/stage.err"; exit 1; }
grep -E '^stage 1: ' "$work/stage.out"
. "$(dirname "$0")/drive_run.sh"
run "$script" "drive: ok (15 steps)"
head -n 6 "$script" >"$work/again.jsonl"
echo '{"expect_text":{"at":"UnitUpgradeSlot_Turret/LevelText","contains":"Lv.2"}}' >>"$work/again.jsonl"
run "$work/again.jsonl" "drive: ok (7 steps)"
