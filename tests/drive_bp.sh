#!/usr/bin/env bash
# The burger-pyramid tab against the loopback peer in the middle of the shipped first
# burger-pyramid season: a new account that clears stage 1 opens the tab, closes the season's
# how-to-play popup, takes the free ticket package and spins once; the season's spin count reads
# one more after the spin.
#   drive_bp.sh VORDAN DEVSERVER ASSETS_DIR
. "$(dirname "$0")/event_drive.sh"
# The shipped first burger-pyramid season.
season_window 11001
run_event_drive bp
reading() { grep -F 'TotalSpinCountText' "$work/lines" | sed -n "${1}p" | grep -o '[0-9][0-9]*' | tail -1; }
before="$(reading 1)" after="$(reading 2)"
[ -n "$before" ] && [ -n "$after" ] && [ "$after" -eq $((before + 1)) ] ||
  { echo "spin counts before and after the spin: '$before' '$after'"; exit 1; }
echo "burger pyramid: spins $before -> $after"
