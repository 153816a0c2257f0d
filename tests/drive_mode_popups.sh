#!/usr/bin/env bash
# The popups the four mode lobbies open by name, reached as a player reaches them over the lobby
# of the tour account (tools/devserver/fixtures/tour.json) and looked at by the UI check: each
# lobby's rule panel with its own rules, the stage information of the race tower's floor and of
# the horde and lucky dungeons, an item's detail from a stage's rewards, the gem shop from the
# punch king's purchase panel and a punch-king ranker's profile (tests/drive/mode_popups_*.jsonl).
# Any UI-check finding, a missing asset or a screen name nothing registers fails it.
#   drive_mode_popups.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")" devserver="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/acceptance/game_log_check.sh"
for mode in punch tower horde lucky; do
  script="$here/drive/mode_popups_$mode.jsonl"
  steps="$(grep -cv '^[[:space:]]*$' "$script")"
  work="$(mktemp -d)"
  server_pid=""
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
  mkdir -p "$work/data"
  printf '%s' "70757200000000000000000000000001" >"$work/data/device-id"
  devserver_args="--now 2025-01-17T06:00:00Z --fixture $here/../tools/devserver/fixtures/tour.json --content $here/../tools/devserver/content"
  . "$here/start_devserver.sh"
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
           --drive "$script" 2>"$work/run.err")" || { echo "$mode:"; echo "$out"; tail -20 "$work/run.err"; exit 1; }
  echo "$mode: $(echo "$out" | grep -E '^drive: ')"
  grep -qx "drive: ok ($steps steps)" <<<"$out" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
  game_log_check "$work/run.err" || exit 1
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
  rm -rf "$work"
done
