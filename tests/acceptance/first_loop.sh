#!/usr/bin/env bash
# The first playable loop as a new player meets it, headless, against the loopback devserver with
# a file database: from a fresh data folder the title, the guest login, the lobby (the new
# account's gold and stage 1), stage 1 played by --autoplay --seed 7 (its card picks and the
# result screen), the lobby again (the level-up popup, stage 2 selected), each screen photographed
# (first_loop.jsonl). Then both processes restart on the same database and data folder, and the
# lobby still shows the gold the battle left and stage 2, whose start reaches the battle
# (after_restart.jsonl). Everything is written below one temporary folder; the game talks to
# 127.0.0.1 only. PNG_CHECK "-" (a build without SDL) plays the same steps without screenshots.
#   first_loop.sh VORDAN DEVSERVER ASSETS_DIR PNG_CHECK|-
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")" devserver="$(realpath "$2")" assets="$(realpath "$3")" png_check="$4"
[ "$png_check" = "-" ] || png_check="$(realpath "$png_check")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
cleanup() {
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT

# The values the scripts expect come from the shipped data.
start_gold="$(sed -n 's/.*"defaultValue": *\([0-9]*\).*/\1/p' "$assets/ScriptableObjects/CurrencySettingsData/GOLD_START.json")"
text() { sed -n "s/^ *\"$1\": *\"\(.*\)\",\{0,1\}$/\1/p" "$assets/Localization/LocalizationTables/en.json"; }
stage1="$(text stage_name_2001)" stage2="$(text stage_name_2002)"
[ -n "$start_gold" ] && [ -n "$stage1" ] && [ -n "$stage2" ] || { echo "cannot read the shipped values"; exit 1; }
[ "$stage1" != "$stage2" ] || { echo "stages 1 and 2 share the name \"$stage1\""; exit 1; }

# prepare SCRIPT OUT [extra sed expressions]: fills in the values; without SDL drops the screenshots.
prepare() {
  local script="$1" out="$2"
  shift 2
  sed -e "s/@START_GOLD@/$start_gold/g" -e "s/@STAGE1_NAME@/$stage1/g" -e "s/@STAGE2_NAME@/$stage2/g" "$@" "$script" |
    { if [ "$png_check" = "-" ]; then grep -v '"screenshot"'; else cat; fi; } >"$out"
}

mkdir -p "$work/data" "$work/shots"
# play NAME SCRIPT: one run of the game from the shots folder (screenshots land there).
play() {
  local name="$1" script="$2" out
  out="$(cd "$work/shots" && "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" \
           --seed 7 --autoplay --drive "$script" 2>"$work/$name.err")" || {
    echo "$name: exited non-zero:"; echo "$out"; tail -30 "$work/$name.err"; exit 1; }
  echo "$out" | sed "s/^/$name: /"
  local steps
  steps="$(grep -cv '^[[:space:]]*$' "$script")"
  grep -qx "drive: ok ($steps steps)" <<<"$out" || { echo "$name: expected drive: ok ($steps steps)"; exit 1; }
  last_out="$out"
}

. "$here/../start_devserver.sh"
prepare "$here/first_loop.jsonl" "$work/first_loop.jsonl"
play "first run" "$work/first_loop.jsonl"
gold="$(printf '%s\n' "$last_out" | sed -n 's/^drive: "GoldText" shows "\([^"]*\)"$/\1/p')"
[ -n "$gold" ] || { echo "the lobby's gold was not read"; exit 1; }
[ "$gold" != "$start_gold" ] || { echo "the lobby still shows the new account's gold $start_gold"; exit 1; }
echo "gold: $start_gold before the battle, $gold after"

if [ "$png_check" != "-" ]; then
  shots=(01_title 02_lobby 03_battle 04_card_selection 05_result 06_lobby_after_battle)
  files=()
  for shot in "${shots[@]}"; do files+=("$work/shots/$shot.png"); done
  "$png_check" "${files[@]}" | sed "s#$work/shots/##g" || { echo "the screenshots do not show their screens"; exit 1; }
  [ -z "${VORDAN_ACCEPTANCE_SHOTS:-}" ] || { mkdir -p "$VORDAN_ACCEPTANCE_SHOTS"; cp "${files[@]}" "$VORDAN_ACCEPTANCE_SHOTS/"; }
else
  echo "no SDL in this build: the screenshots are skipped"
fi

# Both processes restart: the devserver on a new free port with the same database, the game with
# the same data folder.
stop_server
mv "$work/devserver.out" "$work/devserver.first.out"
. "$here/../start_devserver.sh"
prepare "$here/after_restart.jsonl" "$work/after_restart.jsonl" -e "s/@GOLD@/$gold/g"
play "after restart" "$work/after_restart.jsonl"
echo "acceptance: ok"
