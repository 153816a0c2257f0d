#!/usr/bin/env bash
# A week of play by one player, headless, against the loopback devserver with a file database.
# The devserver's clock (--now) starts on Thursday 2025-01-30 02:00 UTC and moves a day (and ten
# minutes) a session, the devserver restarting each day on the same database and the game on the
# same data folder. The week crosses a month (Feb 1), a week (Monday Feb 3) and the shipped event
# seasons' change (Feb 3 00:00 UTC), and each session plays what its day offers (day_script):
#   - the lobby after the restart, its level, gold, gems, stamina and stage read first;
#   - day 1: the welcome mail received from the settings' mailbox, the VIP membership bought with
#     the stand-in store's verified receipt;
#   - from day 4: the two start-up offers the lobby then greets with, closed;
#   - every day: the daily login quest claimed, the membership's day claimed, one stamina refill
#     through the desktop ad stand-in, the stage shown in the lobby played by --autoplay, the lobby
#     read again.
# After every session the script reads the devserver's records (its SQLite file, the devserver
# stopped): the "currency" and "player" save records, the mailbox and the purchases, and sets
# them beside what the screens showed. The counts:
#   lost     a currency or the level the screen shows after a restart below what the screen showed
#            at the end of the day before; a screen value the records do not hold (the records
#            below the screen after the session); a day's claim (login quest, membership day, the
#            welcome mail) whose reward the records or the screens do not show; the stage shown
#            after a restart other than the one shown at the end of the day before; a mail not
#            received or a purchase not delivered; in the faults week, a record below the clean
#            week's. (A night that does not refill the stamina to its cap counts as lost.)
#   doubled  a claim's reward counted more than once (the gems after the day's claims above the
#            gems before them plus those claims' rewards, more than one mail received, more than
#            one purchase); the records above the screen after the session; in the faults week,
#            a record above the clean week's
# It ends with `week: ok (7 days, 0 lost, 0 doubled)` and exits 0 when both are 0.
# WEEK_FAULTS=1 plays the same week through the devserver's scripted faults (--faults, seeded per
# day): about one request in six is dropped before or after it is served or held past the game's
# time-out (faults.json below). A clean week plays beside it for the reference, on its own
# devserver and data folder, and the faults week must end each day with the clean week's records
# (level, gold, gems, mail, purchases, stage); it then ends with
# `week: ok (7 days, 0 lost, 0 doubled, F faults)`, F the faults the devservers injected.
# Everything stays below one temporary folder and on 127.0.0.1.
#   week.sh VORDAN DEVSERVER ASSETS_DIR      WEEK_KEEP=1 keeps the temporary folder (path printed)
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")" devserver="$(realpath "$2")" assets="$(realpath "$3")"
here="$(cd "$(dirname "$0")" && pwd)"
command -v python3 >/dev/null || { echo "week.sh: needs python3 (scripts/setup-deps.sh installs it)"; exit 2; }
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
  if [ -n "${WEEK_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

days=7
# The peer's shipped mails (a new account's welcome mail); its notices' alert popup would stand
# in front of each day's lobby, so they stay out.
content="$work/content"
mkdir -p "$content"
cp "$here/../../tools/devserver/content/mail.json" "$content/"
first_day=$(date -u -d "2025-01-30T02:00:00Z" +%s)
# A day and ten minutes between sessions: the once-a-day rules (the start-up offers' 24 hours)
# come round on every day, however long a session's start took the day before.
day_seconds=$((86400 + 600))
iso() { date -u -d "@$1" +%Y-%m-%dT%H:%M:%SZ; }

# The shipped values the week counts with.
login_gems=""
for row in "$assets"/ScriptableObjects/DailyQuestData/*.json; do
  if grep -q '"questCondition": *5002' "$row"; then
    login_gems="$(sed -n 's/.*"rewardAmount": *\([0-9]*\).*/\1/p' "$row" | head -n 1)"
  fi
done
# json FILE EXPR: a Python expression over the file's JSON (`d`).
json() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$1" "$2"; }
mail_gems="$(json "$content/mail.json" 'sum(r["item_count"] for m in d["mails"] for r in m.get("rewards", []) if r["item_id"] == "Gem")')"
# The VIP membership's day: its gems (currency type 1) and gold (type 0).
vip_row="$assets/ScriptableObjects/MembershipData/1.json"
vip_gems="$(json "$vip_row" 'sum(d["currencyAmount%d" % i] for i in range(1, 5) if d["currencyType%d" % i] == 1)')"
[ -n "$login_gems" ] && [ -n "$mail_gems" ] && [ -n "$vip_gems" ] || { echo "week.sh: cannot read the shipped values"; exit 1; }

# The faults: connections dropped before or after the request is served, one in fourteen each,
# and requests or replies held past the game's time-out, one in eighty each: about one request in
# six meets one. (The week makes some four hundred requests: one in twenty would inject about
# twenty faults, too few to meet each kind on many routes.) The held ones are most of the faults
# week's time (a time-out and then the retry's one-second wait), so its game runs with a 2 s
# time-out (VORDAN_HTTP_TIMEOUT_S) instead of 10 s and they last 2.5 s: each costs 3 s of the run
# instead of 11, and they stay the rarer kind. A loopback request takes milliseconds, so the
# time-out is met only by the held ones; one met by a slow machine is one more fault to survive.
cat >"$work/faults.json" <<'EOF'
[
  {"path": "*", "kind": "drop_before", "one_in": 14},
  {"path": "*", "kind": "drop_after", "one_in": 14},
  {"path": "*", "kind": "delay", "delay_ms": 2500, "one_in": 80},
  {"path": "*", "kind": "late_reply", "delay_ms": 2500, "one_in": 80}
]
EOF

# start_devserver DB NOW [ARGS...]: a devserver on a free port; sets port and server_pid.
start_devserver() {
  local db="$1" now="$2"
  shift 2
  : >"$db.out"
  "$devserver" --port 0 --db "$db" --now "$(iso "$now")" --content "$content" "$@" >"$db.out" 2>>"$db.err" &
  server_pid=$!
  port=""
  for _ in $(seq 1 100); do
    port="$(sed -n 's/^devserver listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$db.out" || true)"
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "the devserver did not start"; tail -5 "$db.err"; exit 1; }
}

# The steps that close the lobby's three event showcases, one after the other.
showcases() {
  for _ in 1 2 3; do
    printf '%s\n' '{"wait_for":"EventShowcasePopup","timeout_s":30}' '{"tap":"EventShowcasePopup/CloseButton"}' '{"wait_s":1}'
  done
}

# day_script DAY OUT: writes the day's session script to OUT (each week its own file: the clean
# and the faults weeks run at once) and prints OUT. The first day adds the mail and the purchase.
day_script() {
  local day="$1" out="$2"
  {
    cat <<'EOF'
{"wait_for":"TapToContinue","timeout_s":120}
{"tap":"TapToContinue"}
{"wait_for":"LobbyMainUI","timeout_s":120}
{"wait_s":2}
{"read_text":"LevelText"}
{"read_text":"GoldText"}
{"read_text":"GemText"}
{"read_text":"StaminaText"}
{"read_text":"StageNameText"}
EOF
    # The second day (level 2 after the first play) shows the three event showcases of the
    # calendar's first season.
    [ "$day" != 2 ] || showcases
    # From the fourth day (three plays done) the lobby greets the player with its two start-up
    # offers, one after the other (the first purchase and the newbie package); on the fifth day the
    # calendar's second season begins, and its three showcases come between the two; on the sixth,
    # the first arrival past level 5, the special-price shop's unlock popup joins them.
    if [ "$day" -ge 4 ]; then
      cat <<'EOF'
{"wait_for":"PopupPanel/CloseButton","timeout_s":30}
{"tap":"PopupPanel/CloseButton"}
{"wait_s":2}
EOF
      [ "$day" != 5 ] || showcases
      [ "$day" != 6 ] || printf '%s\n' '{"wait_for":"PopupPanel/CloseButton","timeout_s":30}' \
        '{"tap":"PopupPanel/CloseButton"}' '{"wait_s":2}'
      cat <<'EOF'
{"wait_for":"PopupPanel/CloseButton","timeout_s":30}
{"tap":"PopupPanel/CloseButton"}
{"wait_s":2}
EOF
    fi
    if [ "$day" = 1 ]; then
      cat <<'EOF'
{"tap":"SettingsButton"}
{"wait_for":"SettingsUI","timeout_s":10}
{"tap":"MailTabButton"}
{"wait_for":"ReceiveAllButton","timeout_s":60}
{"tap":"ReceiveAllButton"}
{"wait_for":"RewardClaimPopupUI","timeout_s":60}
{"tap":"RewardClaimPopupUI/Panel/TapToCloseText"}
{"wait_s":1}
{"tap":"PanelRoot/CloseButton"}
{"wait_s":1}
{"tap":"MembershipButton"}
{"wait_for":"MembershipUI","timeout_s":10}
{"tap":"VipTabButton"}
{"tap":"VipPurchaseButton"}
{"wait_s":3}
{"expect_text":{"at":"VipRemainingDaysText","contains":"30"}}
{"tap":"CloseButton"}
{"wait_s":1}
EOF
    fi
    cat <<'EOF'
{"tap":"DailyQuestButton"}
{"wait_for":"DailyQuestUI","timeout_s":10}
{"tap":"DailyQuestItemUI/ClaimButton"}
{"wait_for":"RewardClaimPopupUI","timeout_s":60}
{"tap":"RewardClaimPopupUI/Panel/TapToCloseText"}
{"wait_s":1}
{"tap":"DailyQuestUI/CloseButton"}
{"wait_s":1}
{"tap":"MembershipButton"}
{"wait_for":"MembershipUI","timeout_s":10}
{"tap":"VipTabButton"}
{"read_text":"VipRemainingDaysText"}
{"tap":"VipClaimButton"}
{"wait_for":"RewardClaimPopupUI","timeout_s":60}
{"tap":"RewardClaimPopupUI/Panel/TapToCloseText"}
{"wait_s":1}
{"tap":"CloseButton"}
{"wait_s":1}
{"read_text":"GemText"}
{"tap":"StaminaPurchaseButton"}
{"wait_for":"StaminaPurchasePopupUI","timeout_s":10}
{"tap":"StaminaPurchasePopupUI/AdButton"}
{"wait_for":"RewardClaimPopupUI","timeout_s":60}
{"tap":"RewardClaimPopupUI/Panel/TapToCloseText"}
{"wait_s":1}
{"tap":"StaminaPurchasePopupUI/CloseButton"}
{"wait_s":1}
{"tap":"GameStartButton"}
{"wait_for":"GameResultUI","timeout_s":300}
{"wait_for":"LobbyMainUI","timeout_s":120}
{"wait_s":3}
{"read_text":"LevelText"}
{"read_text":"GoldText"}
{"read_text":"GemText"}
{"read_text":"StageNameText"}
EOF
  } >"$out"
  echo "$out"
}

# number TEXT: a shown value as a number ("40/30" -> 40; the bar's "12.3K" -> 12300, "2.5M" -> 2500000).
number() {
  python3 -c 'import re,sys
m = re.match(r"\s*(-?[0-9][0-9,]*(?:\.[0-9]+)?)([KM]?)", sys.argv[1])
print(round(float(m.group(1).replace(",", "")) * {"": 1, "K": 1000, "M": 1000000}[m.group(2)]) if m else "")' "$1"
}
# compare TEXT RECORD: how a record stands to the text showing it: "same", "below" or "above" (the
# bar rounds 10 000 and more to a tenth of a thousand, a million and more to a tenth of a million).
compare() {
  python3 -c 'import re,sys
text, held = sys.argv[1], sys.argv[2]
if not re.fullmatch(r"-?[0-9]+", held): print("below"); sys.exit()
m = re.match(r"\s*(-?[0-9][0-9,]*(?:\.[0-9]+)?)([KM]?)", text)
shown = float(m.group(1).replace(",", "")) if m else 0.0
unit = {"": 1, "K": 1000, "M": 1000000}[m.group(2) if m else ""]
value = int(held) / unit
slack = 0.0 if unit == 1 else 0.05 + 1e-9
print("same" if abs(value - shown) <= slack else "below" if value < shown else "above")' "$1" "$2"
}
# reading LINES NAME K: what the K-th read of NAME showed (K=last: the last one).
reading() {
  local lines
  lines="$(printf '%s\n' "$1" | sed -n "s/^drive: \"$2\" shows \"\(.*\)\"$/\1/p")"
  if [ "$3" = last ]; then printf '%s\n' "$lines" | tail -n 1; else printf '%s\n' "$lines" | sed -n "${3}p"; fi
}
# record DB SQL: one value of the devserver's records.
record() {
  python3 -c 'import sqlite3,sys
row = sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()
print("" if row is None or row[0] is None else row[0])' "$1" "$2" 2>/dev/null || true
}
save_field() { record "$1" "SELECT json_extract(text, '\$.$3') FROM game_data WHERE data_key = '$2'"; }

# finding KIND WHAT: notes one finding ("lost" or "doubled") of the week being played and says it.
finding() {
  echo "$1: $2"
  echo "$1" >>"$findings"
}

# play_week NAME [DEVSERVER ARGS...]: the seven sessions on one database and data folder; after
# each the findings are counted and the day's records written to $work/NAME.records.
play_week() {
  local name="$1"
  shift
  local db="$work/$name.sqlite" data="$work/$name-data" log="$work/$name"
  findings="$log.findings"
  mkdir -p "$data"
  : >"$log.records"
  : >"$log.faults"
  : >"$findings"
  local prev_level="" prev_gold="" prev_gems="" prev_stage="" day
  for day in $(seq 1 "$days"); do
    local now=$((first_day + (day - 1) * day_seconds)) script out
    script="$(day_script "$day" "$log-day$day.jsonl")"
    local args=("$@")
    [ "${#args[@]}" -gt 0 ] && args+=(--seed "$day")
    start_devserver "$db" "$now" "${args[@]}"
    out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$data" --seed 7 --autoplay \
             --drive "$script" 2>"$log-day$day.err")" || true
    stop_server
    printf '%s\n' "$out" >"$log-day$day.out"
    local injected
    injected="$(sed -n 's/^devserver: \([0-9]*\) faults injected$/\1/p' "$db.out")"
    echo "${injected:-0}" >>"$log.faults"
    local steps
    steps="$(grep -cv '^[[:space:]]*$' "$script")"
    if ! printf '%s\n' "$out" | grep -qx "drive: ok ($steps steps)"; then
      echo "$name day $day: $(printf '%s\n' "$out" | grep '^drive: failed' || echo 'the session ended early')"
      tail -n 15 "$log-day$day.err"
      return 1
    fi
    # What the screens showed: after the restart, then at the end of the session.
    local level0 gold0 gems0 stamina0 stage0 gems_claimed level1 gold1 gems1 stage1 gold1_text
    level0="$(number "$(reading "$out" LevelText 1)")" gold0="$(number "$(reading "$out" GoldText 1)")"
    gems0="$(number "$(reading "$out" GemText 1)")" stamina0="$(number "$(reading "$out" StaminaText 1)")"
    stage0="$(reading "$out" StageNameText 1)"
    local stamina_cap
    stamina_cap="$(reading "$out" StaminaText 1 | sed -n 's/.*\/\([0-9]*\).*/\1/p')"
    gems_claimed="$(number "$(reading "$out" GemText 2)")"
    gold1_text="$(reading "$out" GoldText last)"
    level1="$(number "$(reading "$out" LevelText last)")" gold1="$(number "$gold1_text")"
    gems1="$(number "$(reading "$out" GemText last)")" stage1="$(reading "$out" StageNameText last)"
    # What the records hold after it.
    local r_gold r_gems r_level r_mail r_purchases
    r_gold="$(save_field "$db" currency gold)" r_gems="$(save_field "$db" currency gem)"
    r_level="$(save_field "$db" player level)"
    r_mail="$(record "$db" "SELECT count(*) FROM mail WHERE received = 1")"
    r_purchases="$(record "$db" "SELECT count(*) || ':' || ifnull(group_concat(state), '') FROM purchases")"
    echo "$name day $day ($(iso "$now")): level $level0 -> $level1, gold $gold0 -> $gold1, gems $gems0 -> $gems1, stamina $stamina0, \"$stage0\" -> \"$stage1\"; records: level $r_level gold $r_gold gems $r_gems mail $r_mail purchases $r_purchases"
    printf 'day %s level %s gold %s gems %s mail %s purchases %s stage %s\n' "$day" "$r_level" "$r_gold" "$r_gems" \
      "$r_mail" "$r_purchases" "$stage1" >>"$log.records"

    # After the restart: nothing below the end of the day before.
    if [ -n "$prev_gold" ]; then
      [ "$level0" -ge "$prev_level" ] || finding lost "$name day $day: level $level0 after the restart, $prev_level before"
      [ "$gold0" -ge "$prev_gold" ] || finding lost "$name day $day: gold $gold0 after the restart, $prev_gold before"
      [ "$gems0" -ge "$prev_gems" ] || finding lost "$name day $day: gems $gems0 after the restart, $prev_gems before"
      [ "$stage0" = "$prev_stage" ] || finding lost "$name day $day: the lobby shows \"$stage0\" after the restart, \"$prev_stage\" before"
      # A night refills the stamina to its cap (one point every five minutes while away).
      [ "$stamina0" -ge "$stamina_cap" ] || finding lost "$name day $day: stamina $stamina0/$stamina_cap after a night"
    fi
    # The day's claims: the login quest and the membership's day, each once (day 1 also the mail).
    local claims=$((login_gems + vip_gems))
    [ "$day" = 1 ] && claims=$((claims + mail_gems))
    if [ "$gems_claimed" -lt $((gems0 + claims)) ]; then
      finding lost "$name day $day: gems $gems0 -> $gems_claimed after the day's claims (+$claims)"
    elif [ "$gems_claimed" -gt $((gems0 + claims)) ]; then
      finding doubled "$name day $day: gems $gems0 -> $gems_claimed after the day's claims (+$claims)"
    fi
    # The screens and the records agree at the end of the session.
    local what shown held
    for what in "level $level1 $r_level" "gold $gold1_text $r_gold" "gems $gems1 $r_gems"; do
      read -r what shown held <<<"$what"
      case "$(compare "$shown" "${held:-}")" in
        below) finding lost "$name day $day: the screen shows $what $shown, the records hold ${held:-nothing}" ;;
        above) finding doubled "$name day $day: the screen shows $what $shown, the records hold $held" ;;
      esac
    done
    [ "$r_mail" = "1" ] || finding "$([ "${r_mail:-0}" -gt 1 ] && echo doubled || echo lost)" \
      "$name day $day: $r_mail mails received, the welcome mail once expected"
    [ "$r_purchases" = "1:delivered" ] || finding "$(case "$r_purchases" in 1:*) echo lost;; *) echo doubled;; esac)" \
      "$name day $day: purchases $r_purchases, one delivered expected"
    prev_level="$level1" prev_gold="$gold1" prev_gems="$gems1" prev_stage="$stage1"
  done
}

# count KIND: the findings of that kind over the weeks played.
count() { cat "$work"/*.findings 2>/dev/null | grep -cx "$1" || true; }
if [ -z "${WEEK_FAULTS:-}" ]; then
  play_week clean
  lost="$(count lost)" doubled="$(count doubled)"
  echo "week: $([ "$lost" = 0 ] && [ "$doubled" = 0 ] && echo ok || echo failed) ($days days, $lost lost, $doubled doubled)"
  [ "$lost" = 0 ] && [ "$doubled" = 0 ]
  exit
fi
# The clean reference and the faults week at once, each on its own devserver and data folder.
(trap stop_server EXIT; play_week clean) >"$work/clean.log" 2>&1 &
clean_pid=$!
status=0
VORDAN_HTTP_TIMEOUT_S=2 play_week faults --faults "$work/faults.json" || status=1
wait "$clean_pid" || status=1
sed 's/^/(reference) /' "$work/clean.log"
[ "$status" = 0 ] || { echo "week: a session did not end"; exit 1; }
findings="$work/compare.findings"
# The same week under faults ends with the clean week's records, day by day: below them is lost,
# above them doubled.
while read -r -a clean_row && read -r -a faults_row <&3; do
  for i in 3 5 7 9; do
    [ "${faults_row[$i]}" = "${clean_row[$i]}" ] && continue
    if [ "${faults_row[$i]:-0}" -lt "${clean_row[$i]:-0}" ] 2>/dev/null; then kind=lost; else kind=doubled; fi
    finding "$kind" "faults week day ${clean_row[1]}: ${clean_row[$((i - 1))]} ${faults_row[$i]}, the clean week ${clean_row[$i]}"
  done
  [ "${faults_row[*]:10}" = "${clean_row[*]:10}" ] ||
    finding lost "faults week day ${clean_row[1]}: purchases and stage \"${faults_row[*]:10}\", the clean week \"${clean_row[*]:10}\""
done <"$work/clean.records" 3<"$work/faults.records"
faults="$(awk '{s += $1} END {print s + 0}' "$work/faults.faults")"
lost="$(count lost)" doubled="$(count doubled)"
echo "week: $([ "$lost" = 0 ] && [ "$doubled" = 0 ] && echo ok || echo failed) ($days days, $lost lost, $doubled doubled, $faults faults)"
[ "$lost" = 0 ] && [ "$doubled" = 0 ] || exit 1
[ "$faults" -ge 50 ] || { echo "week: only $faults faults injected, at least 50 expected"; exit 1; }
