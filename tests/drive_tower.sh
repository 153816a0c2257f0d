#!/usr/bin/env bash
# The race tower against the peer (tools/devserver/fixtures/tower.json, peer clock on Friday
# 2026-01-09 06:00 UTC): the level-60 TowerPlayer opens the dungeon list from the lobby, enters the
# race tower, sees 10 challenges left, clears floor 10001 of the Human tower under autoplay, comes
# back through the result screen to the race tower lobby and sees 9, then opens the ranking popup:
# TowerRival (floor 10003) first, TowerPlayer second, and the own row at rank 2; closes it and
# opens the exchange and the achievement popups from the lobby's buttons (tests/drive/tower.jsonl).
# The peer then lists TowerPlayer on the Human ranking at floor 10001.
#   drive_tower.sh VORDAN DEVSERVER DEVSERVER_TESTS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" peer_tests="$3"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/tower.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--now 2026-01-09T06:00:00Z --fixture $here/../tools/devserver/fixtures/tower.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "c0c1c2c3c4c5c6c7c8c9cacbcccdcecf" >"$work/data/device-id"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' || true
grep -qx "drive: ok (29 steps)" <<<"$out" || { echo "expected: drive: ok (29 steps)"; tail -30 "$work/run.err"; exit 1; }

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
VORDAN_TOWER_WORLD_DB="$work/devserver.sqlite" "$peer_tests" --gtest_filter='RaceTowerWorldTest.*' --gtest_brief=1 \
  >"$work/peer.out" 2>&1 || { cat "$work/peer.out"; exit 1; }
echo "peer: /raceTower/getRank lists TowerPlayer for Human at floor 10001"
