#!/usr/bin/env bash
# Plays a stage twice against the loopback peer, each run from a fresh data folder with the same
# seed: each prints one "stage N: cleared|failed waves A/B kills K time T" line (B the stage's wave
# count) and exits 0, and both runs end alike (outcome, waves and kills). With "strict" the two
# runs must print the same lines to the tenth of a second as well (hero lines included). With
# "allocators" the second run has the allocator's caches off, large blocks mapped on their own and
# freed memory overwritten, so every object lies elsewhere: the battle never depends on where its
# objects lie. STAGE (default 1) and HEROES (placed by their spawn cards) choose the battle.
#   play_stage_twice.sh VORDAN DEVSERVER WAVE_COUNT [strict] [allocators]
# (bash tests/play_stage_twice.sh build/dev/app/vordan build/dev/tools/devserver/devserver 5)
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" waves="$3" strict="${4:-}" allocators="${5:-}"
stage="${STAGE:-1}"
hero_args=()
[ -n "${HEROES:-}" ] && hero_args=(--heroes "$HEROES")
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/start_devserver.sh"

outs=()
for run in 1 2; do
  mkdir -p "$work/data$run"
  settings=()
  if [ "$run" = 2 ] && [ "$allocators" = allocators ]; then
    settings=(GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mmap_threshold=4096 MALLOC_PERTURB_=165
              MALLOC_ARENA_MAX=1 MALLOC_TOP_PAD_=4194304)
  fi
  out="$(env "${settings[@]}" "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data$run" \
            --play-stage "$stage" --seed 7 --autoplay "${hero_args[@]}" 2>"$work/run$run.err")" || {
    echo "run $run exited non-zero:"; echo "$out"; tail -20 "$work/run$run.err"; exit 1; }
  line="$(printf '%s\n' "$out" | grep -E "^stage $stage: " || true)"
  count="$(printf '%s\n' "$out" | grep -cE "^stage $stage: " || true)"
  echo "run $run: $line"
  [ "$count" = 1 ] || { echo "run $run printed $count stage lines"; exit 1; }
  printf '%s\n' "$line" | grep -qE "^stage $stage: (cleared|failed) waves [0-9]+/$waves kills [0-9]+ time [0-9]+\.[0-9]$" ||
    { echo "run $run: unexpected line"; exit 1; }
  outs+=("$out")
done
line1="$(printf '%s\n' "${outs[0]}" | grep -E "^stage $stage: ")"
line2="$(printf '%s\n' "${outs[1]}" | grep -E "^stage $stage: ")"
if [ "$strict" = strict ]; then
  [ "${outs[0]}" = "${outs[1]}" ] || { echo "the two runs differ:"; diff <(echo "${outs[0]}") <(echo "${outs[1]}") || true; exit 1; }
else
  [ "${line1% time *}" = "${line2% time *}" ] || { echo "the two runs end differently"; exit 1; }
  [ "$line1" = "$line2" ] || echo "the two runs end alike; their battle times differ"
fi
