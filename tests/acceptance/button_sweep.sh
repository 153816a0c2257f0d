#!/usr/bin/env bash
# The button sweep: every screen acceptance.screens opens (each registered by name, over the
# lobby of the tour account), and on each every visible interactable button tapped once on a
# fresh opening of its screen (the drive's sweep_buttons step). A tap that logs a fault (a screen
# type nobody registered, a missing asset, an exception, a manager not found) or changes nothing,
# and is not a button listed as quiet by design, is a dead button; any dead button, a crash or a
# "missing asset" line fails the run. The screens are shared among SWEEP_PROCESSES games (default
# 4) side by side, each with its own devserver and data folder; the run ends with
#   button sweep: S screens, B buttons, 0 dead
#   button_sweep.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")" devserver="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
processes="${SWEEP_PROCESSES:-4}"
root="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$root"
}
trap cleanup EXIT

# One share of the screens: the steps of acceptance.screens up to its lobby, then the sweep.
sweep_share() {
  local part="$1" work="$root/$1" server_pid="" port=""
  mkdir -p "$work/data"
  printf '%s' "70757200000000000000000000000001" >"$work/data/device-id"
  grep -v -e '"check_ui"' -e '"check_screens"' "$here/screens.jsonl" >"$work/drive.jsonl"
  printf '{"sweep_buttons":{"part":%d,"of":%d}}\n' "$part" "$processes" >>"$work/drive.jsonl"
  devserver_args="--now 2025-01-17T06:00:00Z --fixture $here/../../tools/devserver/fixtures/tour.json --content $here/../../tools/devserver/content"
  . "$here/../start_devserver.sh"
  local status=0
  "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
    --drive "$work/drive.jsonl" >"$work/out" 2>"$work/err" || status=$?
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  echo "$status" >"$work/status"
}

start="$(date +%s)"
for part in $(seq 0 $((processes - 1))); do
  sweep_share "$part" &
  pids+=("$!")
done
wait "${pids[@]}" || true
pids=()

failed=0 screens=0 buttons=0 dead=0
for part in $(seq 0 $((processes - 1))); do
  work="$root/$part"
  status="$(cat "$work/status" 2>/dev/null || echo lost)"
  grep -E '^button sweep: ' "$work/out" | grep -Ev '^button sweep: [0-9]+ screens' || true
  line="$(grep -E '^button sweep: [0-9]+ screens, [0-9]+ buttons, [0-9]+ dead$' "$work/out" || true)"
  if [ -z "$line" ]; then
    echo "share $part of $processes ended without its tally (exit $status)"
    grep '^drive: ' "$work/out" || true
    echo "--- its last log lines"; tail -20 "$work/err"
    failed=1
    continue
  fi
  read -r s b d <<<"$(echo "$line" | sed -E 's/^button sweep: ([0-9]+) screens, ([0-9]+) buttons, ([0-9]+) dead$/\1 \2 \3/')"
  screens=$((screens + s)) buttons=$((buttons + b)) dead=$((dead + d))
  # Exit 4 with dead buttons is the sweep's own failure, counted below; anything else is not.
  if [ "$status" != 0 ] && ! { [ "$status" = 4 ] && [ "$d" -gt 0 ]; }; then
    echo "share $part of $processes failed (exit $status)"; grep '^drive: ' "$work/out" || true
    echo "--- its last log lines"; tail -20 "$work/err"
    failed=1
  fi
  if grep -q 'missing asset: ' "$work/err"; then
    grep -o 'missing asset: .*' "$work/err" | sort -u
    echo "the game asked for art the build does not draw"
    failed=1
  fi
done
echo "swept in $(($(date +%s) - start)) s over $processes processes"
echo "button sweep: $screens screens, $buttons buttons, $dead dead"
[ "$failed" = 0 ] && [ "$dead" = 0 ] && [ "$screens" -ge 100 ]
