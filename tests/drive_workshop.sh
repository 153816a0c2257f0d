#!/usr/bin/env bash
# A new account plays stage 1 with --autoplay, opens the character screen behind the HeroUpgrade
# tab, opens the workshop on the Shield slot and enhances it with the gold of the first battle
# (tests/drive/workshop.jsonl). The level read after the tap is higher than the level before.
#   drive_workshop.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/workshop.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

. "$here/start_devserver.sh"
mkdir -p "$work/data"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --autoplay \
         --drive "$script" 2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
echo "$out" | grep -E '^drive: '
grep -qxF "drive: ok (16 steps)" <<<"$out" || { tail -20 "$work/run.err"; exit 1; }
levels="$(echo "$out" | sed -n 's/^drive: "EnhancementLevelText" shows "[^0-9]*\([0-9][0-9]*\)".*/\1/p')"
[ "$(echo "$levels" | wc -l)" -eq 2 ] || { echo "expected two level readings, got: $levels"; exit 1; }
before="$(echo "$levels" | sed -n 1p)" after="$(echo "$levels" | sed -n 2p)"
[ "$after" -gt "$before" ] || { echo "level $before -> $after did not grow"; exit 1; }
echo "level $before -> $after"
