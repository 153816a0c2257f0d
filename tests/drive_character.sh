#!/usr/bin/env bash
# A new account plays stage 1 with --autoplay (its clear drops an equipment piece), opens the
# character screen behind the HeroUpgrade tab, taps the dropped item on the equipment tab and
# equips it from the comparison panel (tests/drive/character.jsonl). The power shown afterwards
# is larger than the power shown before: the item's attack reaches the player's power.
#   drive_character.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/character.jsonl"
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
grep -qxF "drive: ok (18 steps)" <<<"$out" || { tail -20 "$work/run.err"; exit 1; }
powers="$(echo "$out" | sed -n 's/^drive: "HeroPowerText" shows "\([0-9.]*\)".*/\1/p')"
[ "$(echo "$powers" | wc -l)" -eq 2 ] || { echo "expected two power readings, got: $powers"; exit 1; }
before="$(echo "$powers" | sed -n 1p)" after="$(echo "$powers" | sed -n 2p)"
awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b) }' || { echo "power $before -> $after did not grow"; exit 1; }
echo "power $before -> $after"
