#!/usr/bin/env bash
# A seeded battle does not depend on how long the title waited before it: stage 1 with --seed 7
# under the autoplay, each run from a fresh data folder, its title's prompt held a different number
# of frames (--hold-title F), prints the same "stage 1: ..." line for every hold; a hold without a
# stage, or one that is no frame count, exits 2 at once. 127.0.0.1 only.
#   play_stage_held_title.sh VORDAN DEVSERVER [F ...]   (frames to hold; 0 1 2 7 13 60 by default)
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
shift 2
holds=("$@")
[ "${#holds[@]}" -gt 0 ] || holds=(0 1 2 7 13 60)
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"

for args in "--hold-title 5" "--play-stage 1 --hold-title -1" "--play-stage 1 --hold-title x"; do
  code=0
  # shellcheck disable=SC2086  # the words of each case are its arguments
  "$vordan" --headless $args >/dev/null 2>"$work/args.err" || code=$?
  [ "$code" = 2 ] || { echo "vordan $args exited $code, not 2"; cat "$work/args.err"; exit 1; }
done

first=""
differ=0
for hold in "${holds[@]}"; do
  mkdir -p "$work/data$hold"
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data$hold" \
            --play-stage 1 --seed 7 --autoplay --hold-title "$hold" 2>"$work/run$hold.err")" || {
    echo "hold $hold exited non-zero:"; echo "$out"; tail -20 "$work/run$hold.err"; exit 1; }
  line="$(printf '%s\n' "$out" | grep -E '^stage 1: ' || true)"
  echo "hold $hold: $line"
  printf '%s\n' "$line" | grep -qE '^stage 1: (cleared|failed) waves [0-9]+/[0-9]+ kills [0-9]+ time [0-9]+\.[0-9]$' ||
    { echo "hold $hold: unexpected line"; exit 1; }
  if [ -z "$first" ]; then first="$line"; elif [ "$line" != "$first" ]; then differ=1; fi
done
[ "$differ" = 0 ] || { echo "the battle depends on the title's hold"; exit 1; }
