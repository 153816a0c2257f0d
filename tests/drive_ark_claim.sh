#!/usr/bin/env bash
# The previous Ark season against the peer (tools/devserver/fixtures/ark.json, peer clock on
# Friday 2026-01-09 00:30 UTC, ArkPlayer first and the rival second in the season before): the
# Ark lobby opens on the result panel with ArkPlayer's name; its ranking button shows that
# season's board with the rival; the claim shows the granted rewards (tests/drive/ark_claim.jsonl).
# A second run on the same data folder is not offered the result again: it enters through the
# intro into the lobby panel (tests/drive/ark_after_claim.jsonl). The peer's "/ark/enter" then
# carries no previous-season rank for ArkPlayer.
#   drive_ark_claim.sh VORDAN DEVSERVER DEVSERVER_TESTS
set -euo pipefail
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

devserver_args="--now 2026-01-09T00:30:00Z --fixture $here/../tools/devserver/fixtures/ark.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "b0b1b2b3b4b5b6b7b8b9babbbcbdbebf" >"$work/data/device-id"
run() {
  local script="$1" expected="$2" out
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
           --drive "$here/drive/$script" 2>"$work/run.err")" || true
  echo "$out" | grep -E '^drive: ' || true
  grep -qx "drive: ok ($expected steps)" <<<"$out" || { echo "expected: drive: ok ($expected steps)"; tail -30 "$work/run.err"; exit 1; }
}
run ark_claim.jsonl 15
run ark_after_claim.jsonl 8

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
VORDAN_ARK_CLAIM_DB="$work/devserver.sqlite" "$peer_tests" --gtest_filter='ArkWorldTest.ThePreviousSeason*' --gtest_brief=1 \
  >"$work/peer.out" 2>&1 || { cat "$work/peer.out"; exit 1; }
echo "peer: /ark/enter carries no previous-season rank for ArkPlayer"
