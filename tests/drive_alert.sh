#!/usr/bin/env bash
# A new account against the peer's authored content reaches the lobby, where the arrival chain
# opens the first alert of tools/devserver/content/notices.json in the notice popup; its title is
# checked and the popup confirmed (tests/drive/alert.jsonl).
#   drive_alert.sh VORDAN DEVSERVER CONTENT_DIR
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" content="$3"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--content $content"
. "$(dirname "$0")/start_devserver.sh"
mkdir -p "$work/data"
. "$(dirname "$0")/drive_run.sh"
run "$(dirname "$0")/drive/alert.jsonl" "drive: ok (6 steps)"
