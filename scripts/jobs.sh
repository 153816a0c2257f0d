#!/usr/bin/env bash
# Prints how many compile jobs this machine can run at once: one per core, but no more than the
# free memory holds. Batches are sized so that a compile stays under about 1.5 GB
# (VORDAN_UNITY_BUDGET), so jobs are counted at 1.5 GB each; a build that outgrows memory is
# killed, which costs far more than waiting.
set -euo pipefail
cores="$(nproc)"
avail_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
per_job_kb=$(( 3 * 1024 * 1024 / 2 ))
by_memory=$(( avail_kb / per_job_kb ))
jobs="$cores"
if [ "$avail_kb" -gt 0 ] && [ "$by_memory" -lt "$jobs" ]; then jobs="$by_memory"; fi
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
