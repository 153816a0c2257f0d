#!/usr/bin/env bash
# The guild raid against the peer's raid world (tools/devserver/fixtures/raid.json): Ivy, a
# level-30 member of Defenders whose guild has an open raid season on stage 8001, opens the Guild
# tab, the raid lobby from the guild lobby's raid button and starts her free attempt; the battle
# plays out under autoplay, the result screen leads back to the lobby, whose arrival chain reopens
# the guild lobby with the raid lobby over it (tests/drive/raid.jsonl). The peer then gives Ivy a
# damage above 0 today and refuses the outsider's raid clear and Ivy's second discount participation.
#   drive_raid.sh VORDAN DEVSERVER DEVSERVER_TESTS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" peer_tests="$3"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/raid.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--fixture $here/../tools/devserver/fixtures/raid.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "5a1d0000000000000000000000000001" >"$work/data/device-id"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' || true
grep -qx "drive: ok (13 steps)" <<<"$out" || { echo "expected: drive: ok (13 steps)"; tail -30 "$work/run.err"; exit 1; }

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
VORDAN_RAID_WORLD_DB="$work/devserver.sqlite" "$peer_tests" --gtest_filter='GuildRaidWorldTest.*' --gtest_brief=1 \
  >"$work/peer.out" 2>&1 || { cat "$work/peer.out"; exit 1; }
echo "peer: /guild/raid/enter gives Ivy a damage above 0; the outsider's clear and a second participation are refused"
