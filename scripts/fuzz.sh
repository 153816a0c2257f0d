#!/usr/bin/env bash
# Runs built fuzz targets (build/fuzz/tests/<target>) for a bounded time each: FUZZ_SECONDS (default
# 5). With no arguments, every target in tests/fuzz/. Each target starts from its seed corpus
# (tests/fuzz/corpus/<target>), copied to a scratch folder that also takes anything the run writes,
# so the checkout is never written. A crash, a sanitizer report, a leak or an input slower than the
# time-out fails the run; the failing input and the log are kept in the scratch folder, whose path
# is printed. Used by .ci/run after the fuzz preset's build.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
seconds="${FUZZ_SECONDS:-5}"
for f in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  mkdir "$scratch/corpus"
  if [ -d "tests/fuzz/corpus/$f" ]; then cp -R "tests/fuzz/corpus/$f/." "$scratch/corpus/"; fi
  start=$SECONDS
  if ! UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}" "build/fuzz/tests/$f" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch/corpus" \
      >"$scratch/log" 2>&1; then
    tail -n 60 "$scratch/log" >&2
    echo "fuzz: $f failed; its input and log are in $scratch" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/log")"
  echo "fuzz: $f ran ${runs:-?} inputs in $((SECONDS - start)) s, no fault" >&2
  rm -rf "$scratch"
done
