#!/usr/bin/env bash
# A new account clears stage 1 with the autoplay, goes back to stage 1 in the lobby and opens its
# stage information popup: the common enemies list the Void Crawler, and the clear list shows the
# account's own clear, first (tests/drive/stage_info.jsonl).
#   drive_stage_info.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
script="$(dirname "$0")/drive/stage_info.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"
mkdir -p "$work/data"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
echo "$out" | grep -E '^drive: '
grep -qx "drive: ok (18 steps)" <<<"$out" || { tail -20 "$work/run.err"; exit 1; }
