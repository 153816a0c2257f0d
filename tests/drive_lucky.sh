#!/usr/bin/env bash
# The lucky roll and lucky minion tabs against the loopback peer in the middle of the shipped
# window where both run (curtain-call season 3 shares it): a new account that clears stage 1
# opens each tab, closes the season's how-to-play popup, takes the free ticket package, turns the
# skip-animation toggle on and spins once; each tab's spin count reads one more after the spin.
#   drive_lucky.sh VORDAN DEVSERVER ASSETS_DIR
. "$(dirname "$0")/event_drive.sh"
# The window of curtain-call season 3, which both events share.
season_window 4003
run_event_drive lucky
reading() { grep -F 'TotalSpinCountText' "$work/lines" | sed -n "${1}p" | grep -o '[0-9][0-9]*' | tail -1; }
roll1="$(reading 1)" roll2="$(reading 2)" minion1="$(reading 3)" minion2="$(reading 4)"
for pair in "$roll1 $roll2" "$minion1 $minion2"; do
  set -- $pair
  [ -n "${1:-}" ] && [ -n "${2:-}" ] && [ "$2" -eq $(($1 + 1)) ] ||
    { echo "spin counts before and after the spin: '$roll1' '$roll2' '$minion1' '$minion2'"; exit 1; }
done
echo "lucky: roll spins $roll1 -> $roll2, minion spins $minion1 -> $minion2"
