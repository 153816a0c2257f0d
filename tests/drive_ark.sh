#!/usr/bin/env bash
# The Ark lobby against the peer's Ark season (tools/devserver/fixtures/ark.json, peer clock on
# Friday 2026-01-09 00:30 UTC): the level-40 ArkPlayer opens the Ark lobby from the main lobby,
# claims the previous season's result (first on its board),
# enters through the intro, sees STAGE 1, closes the day's VVIP offer, clears stage 6001 under
# autoplay, comes back from the
# result screen to the Ark lobby and sees STAGE 2 (tests/drive/ark.jsonl). The peer then lists
# ArkPlayer on the Ark board with stage 6001.
#   drive_ark.sh VORDAN DEVSERVER DEVSERVER_TESTS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" peer_tests="$3"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/ark.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--now 2026-01-09T00:30:00Z --fixture $here/../tools/devserver/fixtures/ark.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "b0b1b2b3b4b5b6b7b8b9babbbcbdbebf" >"$work/data/device-id"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' || true
grep -qx "drive: ok (22 steps)" <<<"$out" || { echo "expected: drive: ok (22 steps)"; tail -30 "$work/run.err"; exit 1; }

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
VORDAN_ARK_WORLD_DB="$work/devserver.sqlite" "$peer_tests" --gtest_filter='ArkWorldTest.*' --gtest_brief=1 \
  >"$work/peer.out" 2>&1 || { cat "$work/peer.out"; exit 1; }
echo "peer: /ark/getRank lists ArkPlayer with stage 6001"
