#!/usr/bin/env bash
# The punch-king dungeon against the peer's Friday season (tools/devserver/fixtures/punch.json,
# peer clock on Friday 2026-01-09 06:00 UTC): the level-40 PunchPlayer opens the dungeon list from
# the lobby, the punch-king lobby shows today's 1 challenge, the run plays out under autoplay until
# its time runs out, the result screen leads back to the lobby, whose arrival chain reopens the
# punch-king lobby with 0 challenges (tests/drive/punch.jsonl). The peer then ranks PunchPlayer
# with a damage above 0.
#   drive_punch_king.sh VORDAN DEVSERVER DEVSERVER_TESTS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" peer_tests="$3"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/punch.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--now 2026-01-09T06:00:00Z --fixture $here/../tools/devserver/fixtures/punch.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "d0d1d2d3d4d5d6d7d8d9dadbdcdddedf" >"$work/data/device-id"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' || true
grep -qx "drive: ok (15 steps)" <<<"$out" || { echo "expected: drive: ok (15 steps)"; tail -30 "$work/run.err"; exit 1; }

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
VORDAN_PUNCH_WORLD_DB="$work/devserver.sqlite" "$peer_tests" --gtest_filter='PunchKingWorldTest.*' --gtest_brief=1 \
  >"$work/peer.out" 2>&1 || { cat "$work/peer.out"; exit 1; }
echo "peer: /punchKing/getRank ranks PunchPlayer with a damage above 0"
