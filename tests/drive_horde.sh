#!/usr/bin/env bash
# The horde dungeon against the peer (tools/devserver/fixtures/horde.json, peer clock on Friday
# 2026-01-09 06:00 UTC, theme 45): the level-35 HordePlayer opens the dungeon list from the lobby,
# the horde lobby shows today's 3 runs (after its once-a-day buff list is closed), one run plays out under autoplay until the horde overruns
# the Vordan or is beaten, the result screen leads back to the lobby, whose arrival chain reopens
# the horde lobby with 2 runs left (tests/drive/horde.jsonl). The peer then has a score above 0
# for today in HordePlayer's daily scores.
#   drive_horde.sh VORDAN DEVSERVER DEVSERVER_TESTS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" peer_tests="$3"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/horde.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--now 2026-01-09T06:00:00Z --fixture $here/../tools/devserver/fixtures/horde.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "e0e1e2e3e4e5e6e7e8e9eaebecedeeef" >"$work/data/device-id"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' || true
grep -qx "drive: ok (19 steps)" <<<"$out" || { echo "expected: drive: ok (19 steps)"; tail -30 "$work/run.err"; exit 1; }

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
VORDAN_HORDE_WORLD_DB="$work/devserver.sqlite" "$peer_tests" --gtest_filter='HordeWorldTest.*' --gtest_brief=1 \
  >"$work/peer.out" 2>&1 || { cat "$work/peer.out"; exit 1; }
echo "peer: /infinityRanking/getRank gives HordePlayer a score above 0 for today"
