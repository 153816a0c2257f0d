#!/usr/bin/env bash
# A new account opens the stamina popup from the information bar, claims its first supply bundle
# (20 + 10 = "30/30") and takes one ad refill through the desktop ad stand-in ("40/30")
# (tests/drive/stamina.jsonl).
#   drive_stamina.sh VORDAN DEVSERVER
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
run "$(dirname "$0")/drive/stamina.jsonl" "drive: ok (13 steps)"
