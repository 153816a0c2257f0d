#!/usr/bin/env bash
# The golden-zergling and infinity-craft events against the loopback peer in the middle of the
# shipped window where both run (curtain-call season 3 shares it): a new account that clears
# stage 1 opens the golden-zergling tab, closes the season's rules popup, takes the free pick and
# closes its reward popup (the free-pick countdown then shows), closes the event window, opens
# the infinity-craft screen from the lobby and claims the free slot up for claim, whose reward
# popup shows the first amount of the first free slot of the player's band.
#   drive_zi.sh VORDAN DEVSERVER ASSETS_DIR
. "$(dirname "$0")/event_drive.sh"
# The drive expects the first amount of the band's first free slot (levels 1-30): the table's
# first row of that band must still be free and pay that amount.
expected="$(grep -o '"contains":"[0-9]*"' "$here/drive/zi.jsonl" | grep -o '[0-9][0-9]*')"
first="$(tr -d ' \n' <"$assets/JsonFiles/InfinityCraftTableData.json" | grep -o '{"index":[0-9]*,"startLevel":1,[^}]*}' | head -1)"
echo "$first" | grep -q '"isFree":true' || { echo "the first slot of levels 1-30 is not free: $first"; exit 1; }
amount="$(echo "$first" | sed -n 's/.*"amount":\[\([0-9]*\).*/\1/p')"
[ "$amount" = "$expected" ] || { echo "the first free slot pays $amount, the drive expects $expected"; exit 1; }

# The window of curtain-call season 3, which both events share.
season_window 4003
run_event_drive zi
