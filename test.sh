#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test with ctest.
# PRESET=dev|debug|asan (default dev).
set -euo pipefail
cd "$(dirname "$0")"
PRESET="${PRESET:-dev}"
PRESET="$PRESET" bash scripts/build.sh
ctest --test-dir "build/$PRESET" --output-on-failure -j "$(nproc)" ${CTEST_ARGS:-}
