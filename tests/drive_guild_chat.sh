#!/usr/bin/env bash
# The guild chat against the peer's chat world (tools/devserver/fixtures/chat.json): Bravo, a
# member of Defenders, opens the Guild tab; the lobby's chat line previews the newest line
# "Welcome aboard" once the chat is polled, and a tap on it expands the chat with its input row
# (tests/drive/chat.jsonl).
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
run "$here/drive/chat.jsonl" "drive: ok (11 steps)"
