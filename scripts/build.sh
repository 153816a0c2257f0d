#!/usr/bin/env bash
# Installs missing packages, configures and builds one preset (PRESET=dev|debug|asan, default dev).
# Used by test.sh and run.sh. Everything it and the build print goes to standard error, so the
# standard output of run.sh holds the game's lines only.
set -euo pipefail
exec >&2
cd "$(dirname "$0")/.."
# Let ccache share results between clones in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
PRESET="${PRESET:-dev}"
bash scripts/setup-deps.sh
# CI's builds treat warnings as errors; a developer's build only shows them.
WERROR=OFF
[ "${CI:-}" = true ] && WERROR=ON
cmake --preset "$PRESET" -DVORDAN_WERROR="$WERROR" >/dev/null
# Several builds may share one machine: hold back new compile jobs while the load is high.
# BUILD_JOBS caps the parallel jobs; by default there are as many as the cores and the free
# memory allow (scripts/jobs.sh). BUILD_LOAD is that load limit (twice the cores this build may
# use; 0 for none, as for a build pinned to cores of its own while others load the rest).
JOBS="${BUILD_JOBS:-$(bash scripts/jobs.sh)}"
cmake --build --preset "$PRESET" -j "$JOBS" -- -l "${BUILD_LOAD:-$(( $(nproc) * 2 ))}"
