#!/usr/bin/env bash
# A new account goes from the title into stage 2001, opens the pause screen, looks at both its
# pages with the UI check, reads the stage information page (a normal enemy of the stage, in
# English), photographs it, opens the battle settings over it (photographed and checked, then
# closed by its own X) and answers the exit
# question: before the first clear the battle goes on, with the tutorial text telling the player
# to defeat the boss. 127.0.0.1 only. PNG_CHECK "-" (a
# build without SDL) plays the same steps without the screenshot.
#   pause_drive.sh VORDAN DEVSERVER PNG_CHECK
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
  # The pictures taken, kept where asked (the run's own folder goes).
  if [ -n "${VORDAN_ACCEPTANCE_SHOTS:-}" ]; then
    mkdir -p "$VORDAN_ACCEPTANCE_SHOTS" && cp "$work"/shots/*.png "$VORDAN_ACCEPTANCE_SHOTS/" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

. "$here/../start_devserver.sh"
mkdir -p "$work/data" "$work/shots"
script="$work/pause.jsonl"
if [ "$png_check" = "-" ]; then grep -v '"screenshot"' "$here/../drive/pause.jsonl" >"$script"; else cp "$here/../drive/pause.jsonl" "$script"; fi
steps="$(grep -cv '^[[:space:]]*$' "$script")"
out="$(cd "$work/shots" && "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --drive "$script" 2>"$work/run.err")" || { echo "$out"; tail -30 "$work/run.err"; exit 1; }
echo "$out" | grep -E '^drive: '
grep -qx "drive: ok ($steps steps)" <<<"$out" || { echo "expected: drive: ok ($steps steps)"; tail -30 "$work/run.err"; exit 1; }
if [ "$png_check" != "-" ]; then
  for shot in pause_progress pause_stage_info pause_battle_settings; do
    "$png_check" "$work/shots/$shot.png" | sed "s#$work/shots/##g" || { echo "the screenshot does not show its screen"; exit 1; }
  done
else
  echo "no SDL in this build: the screenshot is skipped"
fi
