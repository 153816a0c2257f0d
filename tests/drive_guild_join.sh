#!/usr/bin/env bash
# Joining a guild against the peer's guild world (tools/devserver/fixtures/guild.json): Rookie, a
# level-30 account without a guild whose nickname was changed once, taps the Guild tab, finds the
# FREE guild Defenders in the list, joins it, lands in the guild lobby and sees its leader Alpha in
# the hall (tests/drive/join.jsonl). A second run on the same folder goes from the Guild tab
# straight to the guild lobby; the peer then lists Rookie as a member of Defenders.
#   drive_guild_join.sh VORDAN DEVSERVER DEVSERVER_TESTS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" peer_tests="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--fixture $here/../tools/devserver/fixtures/guild.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "7c1e2d3c4b5a69780f1e2d3c4b5a6994" >"$work/data/device-id"
. "$(dirname "$0")/drive_run.sh"
run "$here/drive/join.jsonl" "drive: ok (15 steps)"
run "$here/drive/join_again.jsonl" "drive: ok (7 steps)"

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
VORDAN_GUILD_WORLD_DB="$work/devserver.sqlite" "$peer_tests" --gtest_filter='GuildWorldTest.*' --gtest_brief=1 \
  >"$work/peer.out" 2>&1 || { cat "$work/peer.out"; exit 1; }
echo "peer: /guild/getMyGuild lists Rookie in Defenders"
