#!/usr/bin/env bash
# A new account opens the daily quests from the lobby and claims the day's login quest (sorted
# first and already complete, tests/drive/quests.jsonl): the gem count afterwards is the count
# before plus the login quest's reward as the shipped quest table gives it.
#   drive_daily_quest.sh VORDAN DEVSERVER ASSETS
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# The login quest's reward: the row whose condition is LoginDaily (5002).
reward=""
for row in "$assets"/ScriptableObjects/DailyQuestData/*.json; do
  if grep -q '"questCondition": *5002' "$row"; then
    reward="$(sed -n 's/.*"rewardAmount": *\([0-9]*\).*/\1/p' "$row" | head -n 1)"
    break
  fi
done
[ -n "$reward" ] || { echo "no login quest in the shipped table"; exit 1; }

. "$here/start_devserver.sh"
mkdir -p "$work/data"
. "$here/drive_run.sh"
out="$(run "$here/drive/quests.jsonl" "drive: ok (10 steps)")"
echo "$out"
gems=($(echo "$out" | grep 'GemText' | sed 's/.*shows //; s/,//g' | grep -oE '[0-9]+' | head -n 2))
[ "${#gems[@]}" -ge 2 ] || { echo "expected two gem readings"; exit 1; }
before="${gems[0]}" after="${gems[${#gems[@]}-1]}"
[ "$after" -eq "$((before + reward))" ] || { echo "gems $before -> $after, expected +$reward"; exit 1; }
echo "gems $before -> $after (+$reward)"
