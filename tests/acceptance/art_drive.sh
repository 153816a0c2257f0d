#!/usr/bin/env bash
# The drawn game as a new player first sees it: from a fresh data folder against the loopback
# devserver, the title, the lobby (photographed) and eight seconds of stage 1 (photographed). The
# run asks for no sprite or clip it cannot find (no "missing asset:" warning), and the battle
# reads as a picture: at least 3,000 colours, none covering more than 60 % of it. With "window" the
# same run plays in a real window on a private Xvfb server, on the wall clock.
#   art_drive.sh VORDAN DEVSERVER PNG_CHECK [window]
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")" devserver="$(realpath "$2")" png_check="$(realpath "$3")" mode="${4:-headless}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid="" xvfb_pid=""
cleanup() {
  for pid in $server_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

run_flags=(--headless)
if [ "$mode" = "window" ]; then
  # A private X server; it writes its display number once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.err"; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  run_flags=()
  echo "window on display $DISPLAY"
fi

. "$here/../start_devserver.sh"
mkdir -p "$work/data" "$work/shots"
out="$(cd "$work/shots" && "$vordan" ${run_flags[@]+"${run_flags[@]}"} --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --autoplay --drive "$here/art_drive.jsonl" 2>"$work/vordan.err")" || {
  echo "the game exited non-zero:"; echo "$out"; tail -30 "$work/vordan.err"; exit 1; }
echo "$out"
grep -qx "drive: ok (9 steps)" <<<"$out" || { echo "expected drive: ok (9 steps)"; exit 1; }
if grep -q "missing asset:" "$work/vordan.err"; then
  echo "the run asked for assets it could not find:"; grep "missing asset:" "$work/vordan.err"; exit 1
fi
echo "no missing asset"
"$png_check" "$work/shots/lobby.png" | sed "s#$work/shots/##g"
"$png_check" --min-colours 3000 --max-share 0.6 "$work/shots/battle.png" | sed "s#$work/shots/##g"
