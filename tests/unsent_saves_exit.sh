#!/usr/bin/env bash
# A run whose every save the game server turns away (status 500 on "/gameData/saveAll"): its
# shutdown's last batch does not arrive, so the run names the records on standard error and exits
# 7, not 0, and the server holds none of them.
#   unsent_saves_exit.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
work="$(mktemp -d)"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
cat >"$work/faults.json" <<'JSON'
[{"path": "/gameData/saveAll", "kind": "status", "status": 500, "count": 100000},
 {"path": "/gameData/save", "kind": "status", "status": 500, "count": 100000}]
JSON
devserver_args="--faults $work/faults.json"
. "$(cd "$(dirname "$0")" && pwd)/start_devserver.sh"

rc=0
timeout 120 "$vordan" --headless --frames 900 --server "http://127.0.0.1:$port" --data-dir "$work/data" \
  >"$work/out" 2>"$work/err" || rc=$?
named="$(grep -c '^vordan: [0-9]* saves did not reach the game server: .*currency' "$work/err" || true)"
logged="$(grep -c '종료 전 저장 실패' "$work/err" || true)"
stored="$(python3 -c "import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute('SELECT COUNT(*) FROM game_data').fetchone()[0])" "$work/devserver.sqlite" 2>/dev/null || echo "?")"
if [ "$rc" -ne 7 ] || [ "$named" -ne 1 ] || [ "$logged" -lt 1 ] || [ "$stored" != 0 ]; then
  echo "exit $rc (want 7), $named lines naming the unsent saves (want 1), $logged log lines (want 1 or more), $stored stored records (want 0):"
  tail -30 "$work/err"
  exit 1
fi
grep '^vordan: [0-9]* saves did not reach' "$work/err"
