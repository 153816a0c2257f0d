#!/usr/bin/env bash
# The lobby's event button against the loopback peer's clock: with the peer in the middle of the
# shipped curtain-call season 3, a new account that clears stage 1 sees the button and opens the
# event window (tests/drive/events.jsonl); a second new account that has not cleared stage 1 sees
# no button; and the first account sees none either once the peer, restarted on the same database,
# stands two days after the calendar's last season.
#   drive_events.sh VORDAN DEVSERVER ASSETS_DIR
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
script="$(dirname "$0")/drive/events.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The windows of the shipped calendar (Unix seconds): season 3 of the curtain call, and the last end.
. "$(dirname "$0")/curtaincall_season3.sh"

run() {  # run <data dir> <script> <expected line>
  local out
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$1" --seed 7 \
           --autoplay --drive "$2" 2>"$work/run.err")" || true
  echo "$out" | grep -E '^drive: '
  grep -qxF "$3" <<<"$out" || { echo "expected: $3"; tail -20 "$work/run.err"; exit 1; }
}

devserver_args="--now $(iso $(((start + end) / 2)))"
. "$(dirname "$0")/start_devserver.sh"
mkdir -p "$work/first" "$work/second"
run "$work/first" "$script" "drive: ok (11 steps)"
{ head -n 3 "$script"; echo '{"wait_s":3}'; echo '{"wait_for":"EventButton","timeout_s":5}'; } >"$work/short.jsonl"
run "$work/second" "$work/short.jsonl" 'drive: failed at step 5: "EventButton" did not appear within 5 s'

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
devserver_args="--now $(iso $((last + 2 * 86400)))"
. "$(dirname "$0")/start_devserver.sh"
run "$work/first" "$work/short.jsonl" 'drive: failed at step 5: "EventButton" did not appear within 5 s'
