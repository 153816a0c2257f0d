#!/usr/bin/env bash
# ./run.sh as the README shows it: stage 1 played by itself from a new data folder. Its standard
# output holds the stage line only; the build that run.sh starts with (nothing to do in a built
# tree) and the devserver it starts print on standard error.
#   run_sh_output.sh SOURCE_DIR PRESET WERROR
# WERROR is the tree's VORDAN_WERROR: run.sh's build configures the preset again, with the
# warnings-as-errors option CI=true asks for, so the option must stay as the tree has it.
set -euo pipefail
src="$1" preset="$2" werror="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export PRESET="$preset" VORDAN_DATA_DIR="$work/data" VORDAN_SKIP_TUTORIAL=1
unset VORDAN_SERVER_URL VORDAN_DEVSERVER_PORT
if [ "$werror" = ON ]; then export CI=true; else unset CI; fi

rc=0
"$src/run.sh" --headless --autoplay --play-stage 1 --seed 7 >"$work/out" 2>"$work/err" || rc=$?
if [ "$rc" -ne 0 ] || [ "$(wc -l <"$work/out")" -ne 1 ] ||
   ! grep -qE '^stage 1: (cleared|failed) waves [0-9]+/[0-9]+ kills [0-9]+ time [0-9]+\.[0-9]$' "$work/out"; then
  echo "run.sh exited $rc; its standard output should be the stage line alone:"
  cat "$work/out"
  echo "--- standard error (last lines):"
  tail -20 "$work/err"
  exit 1
fi
cat "$work/out"
