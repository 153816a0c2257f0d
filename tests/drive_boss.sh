#!/usr/bin/env bash
# The boss of stage 31 met by a new account: stage 2031 played under --autoplay with a drive
# (tests/drive/boss.jsonl) that waits for the boss banner, waits 4 s and photographs the battle;
# png_check then sees that picture show a screen and differ from one of stage 1's battle.
# 127.0.0.1 only. PNG_CHECK "-" (a build without SDL) plays the same steps without the pictures.
#   drive_boss.sh VORDAN DEVSERVER PNG_CHECK
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")" devserver="$(realpath "$2")" png_check="$3"
[ "$png_check" = "-" ] || png_check="$(realpath "$png_check")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

. "$here/start_devserver.sh"
mkdir -p "$work/shots"
# shoot NAME STAGE SCRIPT: the stage from a fresh data folder under the drive script.
shoot() {
  local name="$1" stage="$2" script="$work/$1.jsonl" out steps
  if [ "$png_check" = "-" ]; then grep -v '"screenshot"' "$3" >"$script"; else cp "$3" "$script"; fi
  steps="$(grep -cv '^[[:space:]]*$' "$script")"
  mkdir -p "$work/data_$name"
  # The drive ends the run while the battle still goes on, so the stage's own line says
  # "unfinished" and the exit code is the stage's: only the drive's line counts here.
  out="$(cd "$work/shots" && "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data_$name" \
           --seed 7 --autoplay --play-stage "$stage" --drive "$script" 2>"$work/$name.err")" || true
  echo "$out" | grep -E '^drive: ' | sed "s/^/$name: /"
  grep -qx "drive: ok ($steps steps)" <<<"$out" ||
    { echo "$name: expected drive: ok ($steps steps)"; tail -30 "$work/$name.err"; exit 1; }
}
shoot battle_1 1 "$here/drive/battle_1.jsonl"
shoot boss_31 31 "$here/drive/boss.jsonl"
if [ "$png_check" != "-" ]; then
  "$png_check" "$work/shots/battle_1.png" "$work/shots/boss_31.png" | sed "s#$work/shots/##g" ||
    { echo "the boss screenshot does not show its screen"; exit 1; }
else
  echo "no SDL in this build: the screenshots are skipped"
fi
