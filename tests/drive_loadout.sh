#!/usr/bin/env bash
# The character screen's check (stage 1, the HeroUpgrade tab, equipping the dropped item), then the
# loadout popup from "LoadoutButton": slot 1 (an empty preset) takes the item off again and slot 0
# (which followed the equip) puts it back (tests/drive/loadout.jsonl). The power is read on the
# character screen once the popup is closed (the closing redraws it): after slot 1 it is below the
# one read after equipping, and after slot 0 it equals it again.
#   drive_loadout.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/loadout.jsonl"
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
grep -qxF "drive: ok (32 steps)" <<<"$out" || { tail -20 "$work/run.err"; exit 1; }
powers="$(echo "$out" | sed -n 's/^drive: "HeroPowerText" shows "\([0-9.]*\)".*/\1/p')"
[ "$(echo "$powers" | wc -l)" -eq 4 ] || { echo "expected four power readings, got: $powers"; exit 1; }
equipped="$(echo "$powers" | sed -n 2p)" empty="$(echo "$powers" | sed -n 3p)" back="$(echo "$powers" | sed -n 4p)"
awk -v e="$empty" -v q="$equipped" 'BEGIN { exit !(e < q) }' || { echo "power after the empty slot $empty is not below $equipped"; exit 1; }
awk -v b="$back" -v q="$equipped" 'BEGIN { exit !(b == q) }' || { echo "power after slot 0 $back differs from $equipped"; exit 1; }
echo "power $equipped -> $empty -> $back"
