#!/usr/bin/env bash
# Drives a new account from the title into the lobby and a battle against the loopback peer
# (tests/drive/lobby.jsonl: the lobby shows the new account's stamina, the start button loads the
# battle), then runs the script's first five steps again on the same data folder, expecting the
# stamina lowered by one game's cost. The values come from the shipped stamina settings.
#   drive_lobby_twice.sh VORDAN DEVSERVER ASSETS_DIR
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
script="$(dirname "$0")/drive/lobby.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

setting() { sed -n 's/.*"value": *\([0-9]*\).*/\1/p' "$assets/ScriptableObjects/StaminaSettingData/$1.json"; }
start="$(setting START_STAMINA)" max="$(setting MAX_STAMINA)" cost="$(setting GAME_STAMINA_COST)"
grep -q "\"contains\":\"$start/$max\"" "$script" || { echo "lobby.jsonl does not expect $start/$max"; exit 1; }

. "$(dirname "$0")/start_devserver.sh"

mkdir -p "$work/data"
run() {  # run <script> <expected line>
  local out
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --drive "$1" \
           2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
  echo "$out" | grep -E '^drive: '
  grep -qx "$2" <<<"$out" || { echo "expected: $2"; tail -20 "$work/run.err"; exit 1; }
}
run "$script" "drive: ok (7 steps)"
head -n 5 "$script" | sed "s#\"contains\":\"$start/$max\"#\"contains\":\"$((start - cost))/$max\"#" >"$work/again.jsonl"
run "$work/again.jsonl" "drive: ok (5 steps)"
