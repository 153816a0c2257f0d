#!/usr/bin/env bash
# The lucky dungeon against the peer (tools/devserver/fixtures/lucky.json, peer clock on
# 2026-01-09 06:00 UTC): the level-20 account opens the dungeon list from the lobby, the lucky
# lobby grants the day's two tickets ("RemainText" shows 2), one run on stage 5000 plays out under
# autoplay, the result screen leads back to the lobby, whose arrival chain reopens the lucky lobby
# with one ticket left (tests/drive/lucky_dungeon.jsonl).
#   drive_lucky_dungeon.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/lucky_dungeon.jsonl"
fixture="$here/../tools/devserver/fixtures/lucky.json"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--now 2026-01-09T06:00:00Z --fixture $fixture"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
# The fixture names the account's device; the client signs in as it.
device="$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(next(a.get("guestDeviceId","") for a in d.get("accounts",[]) if a.get("guestDeviceId")))' "$fixture" 2>/dev/null || true)"
[ -n "$device" ] || device="e0e1e2e3e4e5e6e7e8e9eaebecedeeef"
printf '%s' "$device" >"$work/data/device-id"
# The issue's first run, where the build has it: the full patrol opens and is claimed, so the
# lobby of the lucky run below is not covered by the patrol screen.
if [ -f "$here/drive/patrol.jsonl" ]; then
  "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
    --drive "$here/drive/patrol.jsonl" >"$work/patrol.out" 2>"$work/patrol.err" || true
  grep -E '^drive: ' "$work/patrol.out" || true
fi
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' || true
grep -qx "drive: ok (17 steps)" <<<"$out" || { echo "expected: drive: ok (17 steps)"; tail -30 "$work/run.err"; exit 1; }
