#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test with ctest.
# PRESET=dev|debug|asan (default dev).
set -euo pipefail
cd "$(dirname "$0")"
# Let ccache share results between clones in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
PRESET="${PRESET:-dev}"
bash scripts/setup-deps.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"
ctest --test-dir "build/$PRESET" --output-on-failure -j "$(nproc)" ${CTEST_ARGS:-}
