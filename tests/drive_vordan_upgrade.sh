#!/usr/bin/env bash
# A level-30 account (the peer's account fixture tools/devserver/fixtures/level30.json) opens the
# Vordan upgrade screen from the headquarter hub on a fresh data folder, buys three levels and one
# skill level (tests/drive/vordan.jsonl); a second run on the same folder still reads "Lv. 3".
#   drive_vordan_upgrade.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/vordan.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--account-fixture $here/../tools/devserver/fixtures/level30.json"
. "$here/start_devserver.sh"
url="http://127.0.0.1:$port"
mkdir -p "$work/data"
. "$(dirname "$0")/drive_run.sh"
run "$script" "drive: ok (20 steps)"
# The second arrival of the day shows none of the arrival popups: a plain wait stands in for the
# step that closes them, so a popup would cover the taps.
{ head -n 3 "$script"; echo '{"wait_s":1.5}'; sed -n '5,9p' "$script"; } >"$work/again.jsonl"
echo '{"expect_text":{"at":"VordanUpgradeUI/CurrentLevelText","contains":"Lv. 3"}}' >>"$work/again.jsonl"
run "$work/again.jsonl" "drive: ok (10 steps)"
