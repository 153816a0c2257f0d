#!/usr/bin/env bash
# The curtain-call mini game against the loopback peer in the middle of the shipped season 3: a new
# account that clears stage 1 takes the free ticket package in the event shop, starts a game (one
# ticket) and sees it running (tests/drive/curtaincall.jsonl); after both processes restart on the
# same database and data folder, the event tab resumes the paid game in OnGame with the same
# tickets (tests/drive/curtaincall_resume.jsonl). The window opens on its highest tab (the burger
# pyramid's, whose season runs too), so that drive taps the curtain-call tab first; the window's
# navigation block then covers the tabs while the resumed game runs.
#   drive_curtaincall.sh VORDAN DEVSERVER ASSETS_DIR
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
here="$(dirname "$0")"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$here/curtaincall_season3.sh"

run() {  # run <script> <expected line>; prints the readings
  local out
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
           --autoplay --drive "$1" 2>"$work/run.err")" || true
  echo "$out" | grep -E '^drive: ' >"$work/lines"
  cat "$work/lines"
  grep -qxF "$2" "$work/lines" || { echo "expected: $2"; tail -20 "$work/run.err"; exit 1; }
}
# The number in the n-th reading of OwnedTicketText.
reading() { grep -F 'OwnedTicketText' "$work/lines" | sed -n "${1}p" | grep -o '[0-9][0-9]*' | tail -1; }

devserver_args="--now $(iso $(((start + end) / 2)))"
mkdir -p "$work/data"
. "$here/start_devserver.sh"
run "$here/drive/curtaincall.jsonl" "drive: ok (30 steps)"
first="$(reading 1)" second="$(reading 2)"
[ -n "$first" ] && [ "$first" -ge 1 ] && [ "$second" -eq $((first - 1)) ] ||
  { echo "tickets before and after the start: '$first' '$second'"; exit 1; }

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
. "$here/start_devserver.sh"
run "$here/drive/curtaincall_resume.jsonl" "drive: ok (11 steps)"
resumed="$(reading 1)"
[ "$resumed" = "$second" ] || { echo "tickets after the restart: '$resumed', expected '$second'"; exit 1; }
echo "curtain call: tickets $first -> $second, resumed in OnGame with $resumed"
