#!/usr/bin/env bash
# The stage run with chosen heroes against the loopback peer: argument errors exit 2 at once; a
# placement this build cannot make (more heroes than free slots) ends the run with "stage 1: cannot start: ..." and exit 1; the
# Turret and the Marauder placed by their spawn cards in stage 3 print their hero lines (hits and
# damage above 0) after the stage line, which keeps its form.
#   play_stage_heroes.sh VORDAN DEVSERVER
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"

expect_code() {  # CODE ARGS...
  local want="$1"; shift
  local code=0
  "$vordan" --headless "$@" >"$work/out" 2>"$work/err" || code=$?
  [ "$code" = "$want" ] || { echo "vordan $* exited $code, not $want"; cat "$work/out"; tail -5 "$work/err"; exit 1; }
}
expect_code 2 --heroes Turret
expect_code 2 --play-stage 1 --heroes Marine
expect_code 2 --play-stage 1 --heroes Turret,Nobody

run_stage() {  # DIR STAGE HEROES
  mkdir -p "$1"
  local code=0
  "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$1" --play-stage "$2" --seed 7 --autoplay \
    --heroes "$3" >"$work/out" 2>"$work/err" || code=$?
  echo "$code"
}
code="$(run_stage "$work/refused" 1 Turret,Archon,DrFrost,Marauder,Templer,Dragoon,Vessel,Carrier,Ninja,Thor,AirMan)"
grep -qE '^stage 1: cannot start: 11 heroes asked for and [0-9]+ free slots' "$work/out" ||
  { echo "no refusal line:"; cat "$work/out"; exit 1; }
[ "$code" = 1 ] || { echo "a refused placement exited $code"; exit 1; }

code="$(run_stage "$work/heroes" 3 Turret,Marauder)"
[ "$code" = 0 ] || { echo "the Turret and Marauder run exited $code:"; cat "$work/out"; tail -20 "$work/err"; exit 1; }
cat "$work/out"
grep -qE '^stage 3: (cleared|failed) waves [0-9]+/5 kills [0-9]+ time [0-9]+\.[0-9]$' "$work/out" ||
  { echo "unexpected stage line"; exit 1; }
for hero in Turret Marauder; do
  line="$(grep -E "^hero $hero slot [0-9]: " "$work/out" || true)"
  printf '%s\n' "$line" | grep -qE "^hero $hero slot [0-9]: hits [1-9][0-9]* damage [1-9][0-9]*\$" ||
    { echo "no $hero line with hits and damage"; exit 1; }
done
