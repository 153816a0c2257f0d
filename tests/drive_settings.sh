#!/usr/bin/env bash
# A new account opens the settings panel (English label), turns vibration off, closes and opens it
# again (the switch reads off), then opens the headquarter hub (tests/drive/settings.jsonl).
#   drive_settings.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"
mkdir -p "$work/data"
. "$(dirname "$0")/drive_run.sh"
run "$(dirname "$0")/drive/settings.jsonl" "drive: ok (16 steps)"
