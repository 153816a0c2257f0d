#!/usr/bin/env bash
# The UI service's root object "Ui" exists once the managers are up: a new data folder against
# the loopback peer reaches the title and finds it (tests/drive/ui.jsonl).
#   drive_ui.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
script="$(dirname "$0")/drive/ui.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/start_devserver.sh"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --drive "$script" \
         2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: '
grep -qxF "drive: ok (2 steps)" <<<"$out" || { tail -20 "$work/run.err"; exit 1; }
