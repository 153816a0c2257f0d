#!/usr/bin/env bash
# The guild chat against the peer's chat world (tools/devserver/fixtures/chat.json): Bravo, a
# member of Defenders, opens the Guild tab; the lobby's chat line previews the newest line
# "Welcome aboard" once the chat is polled, a tap on it expands the chat with its input row, and
# the gift button's lucky box popup claims every open box (tests/drive/chat.jsonl): the peer then
# holds Bravo's one claim of Alpha's gift 1.
#   drive_guild_chat.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--fixture $here/../tools/devserver/fixtures/chat.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "9c000000000000000000000000000002" >"$work/data/device-id"
. "$(dirname "$0")/drive_run.sh"
run "$here/drive/chat.jsonl" "drive: ok (15 steps)"

query="SELECT COUNT(*) FROM guild_gift_claims WHERE gift_idx = 1 AND gamer_id = 'chat-bravo'"
if command -v sqlite3 >/dev/null; then
  claims="$(sqlite3 "$work/devserver.sqlite" "$query")"
else
  claims="$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' \
             "$work/devserver.sqlite" "$query")"
fi
echo "claims of gift 1 by Bravo: $claims"
[ "$claims" = "1" ] || { echo "expected one claim of gift 1"; tail -20 "$work/run.err"; exit 1; }
