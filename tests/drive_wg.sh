#!/usr/bin/env bash
# The wasteland-revival and garanbee tabs against the loopback peer in the middle of the shipped
# first season window, where both events run: a new account that clears stage 1 opens the
# wasteland tab, takes the free water package, waters the tree once (the cycle's count reads one
# more after it), then opens the garanbee tab and takes its daily gems.
#   drive_wg.sh VORDAN DEVSERVER ASSETS_DIR
. "$(dirname "$0")/event_drive.sh"
# The shipped first wasteland-revival season.
season_window 1001
run_event_drive wg
reading() { grep -F 'ProgressText' "$work/lines" | sed -n "${1}p" | grep -o '"[0-9]*/' | tr -d '"/' | tail -1; }
before="$(reading 1)" after="$(reading 2)"
[ -n "$before" ] && [ -n "$after" ] && [ "$after" -eq $((before + 1)) ] ||
  { echo "cycle counts before and after the watering: '$before' '$after'"; exit 1; }
echo "wasteland revival: cycle $before -> $after"
