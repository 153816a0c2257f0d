#!/usr/bin/env bash
# A headless run that nothing drives (no --frames, --drive or --autoplay) would wait for a tap for
# ever: it prints one line that says so and what to run instead, and exits 2 before start-up
# (which would log its own lines). Each case: the arguments after --headless, then the texts the
# line must hold.
#   headless_waits.sh VORDAN
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cases=(
  "|the title would wait|--headless --autoplay --play-stage 1"
  "--seed 7 --screenshot shot.png|the title would wait|--headless --autoplay --play-stage 1"
  "--play-stage 3|stage 3's card picks would wait|--headless --autoplay --play-stage 3"
)
failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r args waits suggests <<<"$entry"
  rc=0
  # shellcheck disable=SC2086  # the arguments split on purpose
  (cd "$work" && "$vordan" --headless $args) >"$work/out" 2>&1 || rc=$?
  lines="$(wc -l <"$work/out")"
  if [ "$rc" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -qF "$waits" "$work/out" || ! grep -qF -- "$suggests" "$work/out"; then
    echo "--headless $args: exit $rc, $lines lines (want exit 2 and one line with \"$waits\" and \"$suggests\"):"
    cat "$work/out"
    failed=1
  fi
done
exit "$failed"
