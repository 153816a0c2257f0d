#!/usr/bin/env bash
# An account past its first games (the peer's account fixture tools/devserver/fixtures/newbie.json)
# is offered the newbie package screen at start-up; the first package is bought through the
# stand-in store and verified by the peer, then its first day is claimed: the gem count rises and
# the peer holds exactly one purchase, delivered.
#   drive_newbiepackage.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/newbie.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

devserver_args="--account-fixture $here/../tools/devserver/fixtures/newbie.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --drive "$script" 2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
echo "$out" | grep -E '^drive: '
grep -qx "drive: ok (11 steps)" <<<"$out" || { echo "expected: drive: ok (11 steps)"; tail -20 "$work/run.err"; exit 1; }
gems=($(echo "$out" | grep -E '^drive: "GemText" shows' | sed -E 's/.*shows "([0-9,]+)".*/\1/' | tr -d ,))
[ "${#gems[@]}" -eq 2 ] && [ "${gems[1]}" -gt "${gems[0]}" ] || { echo "expected the gem count to rise"; exit 1; }
query="SELECT group_concat(state, ';') FROM purchases"
if command -v sqlite3 >/dev/null; then
  rows="$(sqlite3 "$work/devserver.sqlite" "$query")"
elif command -v python3 >/dev/null; then
  rows="$(python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' \
            "$work/devserver.sqlite" "$query")"
else
  echo "purchases: not read (neither sqlite3 nor python3 is installed)"
  exit 0
fi
echo "purchases: $rows"
[ "$rows" = "delivered" ] || { echo "expected one delivered purchase"; exit 1; }
