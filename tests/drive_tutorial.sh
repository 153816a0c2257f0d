#!/usr/bin/env bash
# The tutorial's first battle for a new account against the loopback peer, with the autoplay
# answering the text box: the title leads into stage 2001 (tests/drive/tutorial.jsonl), and the
# peer then holds a "tutorial" record with block 1 completed and block 2 current. A second run on
# the same data folder goes from the title to the lobby (block 1 not replayed; stage 2001 attempted
# once in "progress"). A run from another new data folder with --skip-tutorial reaches the lobby
# and stores a finished record.
#   drive_tutorial.sh VORDAN DEVSERVER
set -euo pipefail
unset VORDAN_SKIP_TUTORIAL
vordan="$1" devserver="$2"
here="$(dirname "$0")"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
command -v python3 >/dev/null || { echo "python3 is needed to read the peer's records"; exit 1; }

. "$here/start_devserver.sh"

run() {  # run <data folder> <script> <expected line> [flags...]
  local data="$1" script="$2" expected="$3" out
  shift 3
  mkdir -p "$data"
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$data" --seed 7 --autoplay \
           --drive "$script" "$@" 2>"$work/run.err")" || { echo "$out"; tail -30 "$work/run.err"; exit 1; }
  echo "$out" | grep -E '^drive: '
  grep -qx "$expected" <<<"$out" || { echo "expected: $expected"; tail -30 "$work/run.err"; exit 1; }
}
# record <gamer number> <key>: the peer's stored record of the n-th account (in the order made).
record() {
  python3 - "$work/devserver.sqlite" "$1" "$2" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
gamers = [r[0] for r in db.execute("SELECT gamer_id FROM game_data GROUP BY gamer_id ORDER BY min(updated_ms)")]
row = db.execute("SELECT text FROM game_data WHERE gamer_id=? AND data_key=?",
                 (gamers[int(sys.argv[2])], sys.argv[3])).fetchone()
print(json.dumps(json.loads(row[0]) if row else None, sort_keys=True))
PY
}
field() { python3 -c 'import json,sys; r=json.loads(sys.argv[1]); print(json.dumps(eval(sys.argv[2], {}, {"r": r})))' "$1" "$2"; }
expect() {  # expect <what> <actual> <wanted>
  echo "$1: $2"
  [ "$2" = "$3" ] || { echo "expected $1 $3"; exit 1; }
}

run "$work/data" "$here/drive/tutorial.jsonl" "drive: ok (7 steps)"
tutorial="$(record 0 tutorial)"
expect "tutorial currentBlock" "$(field "$tutorial" 'r["currentBlock"]')" "2"
expect "tutorial block 1 completed" "$(field "$tutorial" '1 in r["completedBlocks"]')" "true"

run "$work/data" "$here/drive/tutorial_again.jsonl" "drive: ok (4 steps)"
tutorial="$(record 0 tutorial)"
expect "tutorial block 1 still completed" "$(field "$tutorial" '1 in r["completedBlocks"]')" "true"
progress="$(record 0 progress)"
expect "stage 2001 attempts" "$(field "$progress" '[a["attemptCount"] for a in r["stageAttemptCounts"] if a["stageID"] == 2001]')" "[1]"

run "$work/skipped" "$here/drive/tutorial_again.jsonl" "drive: ok (4 steps)" --skip-tutorial
tutorial="$(record 1 tutorial)"
expect "skipped tutorial finished" "$(field "$tutorial" '[r["isCompleted"], r["currentStep"]]')" "[true, 999]"
