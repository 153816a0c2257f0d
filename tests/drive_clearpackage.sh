#!/usr/bin/env bash
# A new account plays stages 1 and 2 against the loopback peer (--autoplay); back in the lobby
# the newly unlocked clear package of stage 2002 is offered, bought through the stand-in store and
# verified by the peer: the gem count rises, the purchase closes the package popup and shows its
# rewards, and the peer holds exactly one purchase, delivered.
#   drive_clearpackage.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
script="$(dirname "$0")/drive/clearpackage.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"

mkdir -p "$work/data"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
echo "$out" | grep -E '^drive: '
grep -qx "drive: ok (18 steps)" <<<"$out" || { echo "expected: drive: ok (18 steps)"; tail -20 "$work/run.err"; exit 1; }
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
