#!/usr/bin/env bash
# A new account plays stage 1 under the autoplay; back in the lobby its first kills wait in the
# enemy book, so the headquarter tab shows its badge (tests/drive/book.jsonl).
#   drive_book.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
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
         --drive "$(dirname "$0")/drive/book.jsonl" 2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
echo "$out" | grep -E '^drive: '
grep -qx "drive: ok (8 steps)" <<<"$out" || { tail -20 "$work/run.err"; exit 1; }
