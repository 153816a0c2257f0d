#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test with ctest.
# PRESET=dev|debug|asan (default dev).
set -euo pipefail
cd "$(dirname "$0")"
PRESET="${PRESET:-dev}"
bash scripts/setup-deps.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"
ctest --test-dir "build/$PRESET" --output-on-failure -j "$(nproc)" ${CTEST_ARGS:-}
