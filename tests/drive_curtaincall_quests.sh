#!/usr/bin/env bash
# The curtain-call quest and probability screens against the loopback peer in the middle of the
# shipped season 3 (tests/drive/curtaincall_quest.jsonl): a new account that clears stage 1 opens
# the event tab, claims the daily-login quest (its tickets land on the mini game's ticket text)
# and opens the how-to-play popup's reward probabilities, which list the rarest Base row's chance.
#   drive_curtaincall_quests.sh VORDAN DEVSERVER ASSETS_DIR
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

# The daily-login quest's reward, from the shipped quest table.
login="$(grep -l '"condition": 5002' "$assets"/ScriptableObjects/CurtainCallQuestData/*.json | head -1)"
reward="$(sed -n 's/.*"rewardAmount": \([0-9]*\).*/\1/p' "$login")"

devserver_args="--now $(iso $(((start + end) / 2)))"
mkdir -p "$work/data"
. "$here/start_devserver.sh"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --autoplay --drive "$here/drive/curtaincall_quest.jsonl" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' >"$work/lines"
cat "$work/lines"
grep -qxF "drive: ok (30 steps)" "$work/lines" || { echo "expected: drive: ok (30 steps)"; tail -20 "$work/run.err"; exit 1; }
reading() { grep -F 'OwnedTicketText' "$work/lines" | sed -n "${1}p" | grep -o '[0-9][0-9]*' | tail -1; }
first="$(reading 1)" second="$(reading 2)"
[ -n "$first" ] && [ -n "$second" ] && [ "$second" -eq $((first + reward)) ] ||
  { echo "tickets before and after the claim: '$first' '$second' (reward $reward)"; exit 1; }
echo "curtain-call quests: tickets $first -> $second (+$reward)"
