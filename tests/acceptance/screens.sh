#!/usr/bin/env bash
# Every screen registered by name, opened alone over the lobby of the tour account (the peer's
# tour world, tools/devserver/fixtures/tour.json), settled and looked at by the UI check
# (tests/acceptance/screens.jsonl): one line a finding, then "ui check: S screens, 0 findings".
# A new screen joins by being registered.
# With a LOCALE ("ko", as acceptance.screens_ko runs it) the game starts in that language as a
# player who picked it in the settings does (the saved "SelectedLocale"), and the check also
# lists each label holding English words that language's own texts do not use: "english left:
# L labels over S screens" in the output and, with VORDAN_ACCEPTANCE_SHOTS set, the labels one a
# line in english_left.txt there. Any such label fails the run, after the labels are shown.
# With VORDAN_ACCEPTANCE_SHOTS set (a folder) each screen checked is also photographed there as it
# was checked, one picture a screen under its name (LobbyMainUI.png); otherwise none is taken.
#   screens.sh VORDAN DEVSERVER [LOCALE]
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")" devserver="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data"
printf '%s' "70757200000000000000000000000001" >"$work/data/device-id"
[ -z "${3:-}" ] || printf '{"SelectedLocale": "%s"}\n' "$3" >"$work/data/prefs.json"

devserver_args="--now 2025-01-17T06:00:00Z --fixture $here/../../tools/devserver/fixtures/tour.json --content $here/../../tools/devserver/content"
. "$here/../start_devserver.sh"

script="$here/screens.jsonl" shots="$work"
if [ -n "${VORDAN_ACCEPTANCE_SHOTS:-}" ]; then
  mkdir -p "$VORDAN_ACCEPTANCE_SHOTS"
  shots="$(realpath "$VORDAN_ACCEPTANCE_SHOTS")" script="$work/screens.jsonl"
  # The game runs in the pictures' folder, and the walk over the screens photographs each one.
  sed 's/^{"check_screens":true}$/{"check_screens":true,"screenshots":"."}/' "$here/screens.jsonl" >"$script"
  grep -q '"screenshots"' "$script" || { echo "screens.jsonl has no check_screens step to photograph"; exit 1; }
fi
steps="$(grep -cv '^[[:space:]]*$' "$script")"
status=0
out="$(cd "$shots" && "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --drive "$script" 2>"$work/screens.err")" || status=$?
echo "$out" | grep -E '^(ui check|drive): |^english left: [0-9]+ labels'
# UI_CHECK_OUT=FILE keeps every finding, one a line.
[ -z "${UI_CHECK_OUT:-}" ] || echo "$out" | grep -Ev '^(drive|english left): ' >"$UI_CHECK_OUT" || true
if [ -n "${VORDAN_ACCEPTANCE_SHOTS:-}" ] && grep -q '^english left: ' <<<"$out"; then
  echo "$out" | grep '^english left: ' >"$VORDAN_ACCEPTANCE_SHOTS/english_left.txt" || true
fi
# Findings fail the drive only at its end, after every screen was checked. They are counted;
# UI_CHECK_STRICT=1 (as ctest runs it) makes any finding fail.
if [ "$status" -ne 0 ] && [ -z "${UI_CHECK_STRICT:-}" ] && grep -q '^drive: failed at step [0-9]*: the UI check found' <<<"$out"; then
  status=0
elif [ "$status" -ne 0 ] || ! grep -qx "drive: ok ($steps steps)" <<<"$out"; then
  echo "--- the game's last log lines"; tail -20 "$work/screens.err"; exit 1
fi
# Every sprite and clip the game asked for is drawn and every screen it opened by name is
# registered: a "missing asset" or "화면 타입을 찾을 수 없습니다" line fails the run.
. "$here/game_log_check.sh"
game_log_check "$work/screens.err" || exit 1
grep -qE '^ui check: [0-9]+ screens, [0-9]+ findings$' <<<"$out" || exit 1
[ -z "${UI_CHECK_STRICT:-}" ] || grep -qE '^ui check: [0-9]+ screens, 0 findings$' <<<"$out" || exit 1
if [ -n "${3:-}" ] && ! grep -qE '^english left: 0 labels over [0-9]+ screens$' <<<"$out"; then
  echo "$out" | grep '^english left: "' || true
  exit 1
fi
