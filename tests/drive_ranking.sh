#!/usr/bin/env bash
# The stage ranking board against the peer's ranking world (tools/devserver/fixtures/rankings.json):
# OwnPlayer's device enters its account, the board shows Alpha first and OwnPlayer's own row, a
# like of Alpha counts 5 and pays the first-like 300 Gold (tests/drive/ranking.jsonl). A second run
# on the same folder still shows 5 likes and 1300 Gold; the peer then refuses a second like of
# Alpha and serves another player's "rankingprofile" record but not the "currency" one.
#   drive_ranking.sh VORDAN DEVSERVER DEVSERVER_TESTS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" peer_tests="$3"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/ranking.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--fixture $here/../tools/devserver/fixtures/rankings.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "0f1e2d3c4b5a69780f1e2d3c4b5a6978" >"$work/data/device-id"
. "$(dirname "$0")/drive_run.sh"
# The first arrival closes the first-purchase benefit popup and the newbie packages behind it;
# the second, the same day, sees neither (the script's plain wait would leave one covering the
# ranking button).
{ head -n 3 "$script"; echo '{"close_popups":"LobbyMainUI","timeout_s":30}'; tail -n +5 "$script"; } >"$work/first.jsonl"
run "$work/first.jsonl" "drive: ok (13 steps)"
run "$script" "drive: ok (13 steps)"

# The peer, as OwnPlayer on the drive's database: a second like of Alpha today is refused; only
# the public record of another player can be read.
kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
VORDAN_RANKING_WORLD_DB="$work/devserver.sqlite" "$peer_tests" --gtest_filter='RankingWorldTest.*' --gtest_brief=1 \
  >"$work/peer.out" 2>&1 || { cat "$work/peer.out"; exit 1; }
echo "peer: a second like of Alpha refused, rankingprofile served, currency refused"
