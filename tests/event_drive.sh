# Sourced by the event drives (called as `drive_X.sh VORDAN DEVSERVER ASSETS_DIR`): a new account
# past the tutorial, a work folder the exit trap removes with the peer, and
#   season_window INDEX   `start` and `end` (Unix seconds) of the calendar row INDEX
#   iso T                 the instant T as ISO-8601 UTC
#   run_event_drive NAME  starts the peer in the middle of [start, end], plays tests/drive/NAME.jsonl
#                         from a fresh data folder and checks that every step ran; the drive's
#                         lines are then in "$work/lines"
set -euo pipefail
# These runs test other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
here="$(dirname "$0")"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

iso() { date -u -d "@$1" +%Y-%m-%dT%H:%M:%SZ; }

season_window() {
  local rows="$assets/JsonFiles/EventSchedule.json" row
  row="$(grep -o "\"index\": $1,[^}]*" "$rows" || true)"
  start="$(echo "$row" | sed -n 's/.*"startTimestamp": \([0-9]*\).*/\1/p')"
  end="$(echo "$row" | sed -n 's/.*"endTimestamp": \([0-9]*\).*/\1/p')"
  [ -n "$start" ] && [ -n "$end" ] || { echo "no calendar row $1 in $rows"; exit 1; }
}

run_event_drive() {
  local script="$here/drive/$1.jsonl" steps out
  devserver_args="--now $(iso $(((start + end) / 2)))"
  mkdir -p "$work/data"
  . "$here/start_devserver.sh"
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
           --autoplay --drive "$script" 2>"$work/run.err")" || true
  echo "$out" | grep -E '^drive: ' >"$work/lines" || true
  cat "$work/lines"
  steps="$(grep -c . "$script")"
  grep -qxF "drive: ok ($steps steps)" "$work/lines" || { echo "expected: drive: ok ($steps steps)"; tail -20 "$work/run.err"; exit 1; }
}
