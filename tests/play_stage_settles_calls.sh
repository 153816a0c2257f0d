#!/usr/bin/env bash
# An autoplayed run ends only once the lobby's server calls are through: the curtain-call season
# reset is answered 500 three times (its tries run out and the time-out popup asks), so the run
# must stay until the autoplay's answer has sent it again and the server has taken it. A run that
# ended in the pause between tries left the call, and the save its answer queues, undone.
#   play_stage_settles_calls.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
work="$(mktemp -d)"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
cat >"$work/faults.json" <<'JSON'
[{"path": "/curtaincall/resetLastSeasonData", "kind": "status", "status": 500, "count": 3}]
JSON
export VORDAN_DEVSERVER_JOURNAL="$work/journal.jsonl"
devserver_args="--faults $work/faults.json"
. "$(cd "$(dirname "$0")" && pwd)/start_devserver.sh"
unset VORDAN_DEVSERVER_JOURNAL

rc=0
timeout 150 "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
  --play-stage 1 >"$work/out" 2>"$work/err" || rc=$?
refused="$(grep -c '"path":"/curtaincall/resetLastSeasonData","status":500' "$work/journal.jsonl" || true)"
taken="$(grep -c '"path":"/curtaincall/resetLastSeasonData","status":200' "$work/journal.jsonl" || true)"
if [ "$rc" -ne 0 ] || [ "$refused" -ne 3 ] || [ "$taken" -ne 1 ]; then
  echo "exit $rc (want 0), the reset refused $refused times (want 3) and taken $taken times (want 1):"
  cat "$work/out"
  tail -20 "$work/err"
  exit 1
fi
echo "the reset was taken after its three refusals; $(cat "$work/out")"
