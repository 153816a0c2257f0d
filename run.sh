#!/usr/bin/env bash
# Installs what is missing, builds, starts the devserver on loopback and the game.
# A window opens where a display exists; otherwise the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
# Let ccache share results between clones in different folders (CI builds a fresh clone).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
PRESET="${PRESET:-dev}"
bash scripts/setup-deps.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)"
BIN="build/$PRESET"

DEV_PID=""
if [ -x "$BIN/tools/devserver/devserver" ]; then
  PORT="${VORDAN_DEVSERVER_PORT:-18080}"
  mkdir -p "$BIN/run"
  "$BIN/tools/devserver/devserver" --port "$PORT" --db "$BIN/run/devserver.sqlite" &
  DEV_PID=$!
  trap '[ -n "$DEV_PID" ] && kill "$DEV_PID" 2>/dev/null || true' EXIT
  export VORDAN_SERVER_URL="http://127.0.0.1:$PORT"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Exit code 3: this build has no window backend; fall back to headless.
  rc=0
  "$BIN/app/vordan" "$@" || rc=$?
  if [ "$rc" -eq 3 ]; then
    "$BIN/app/vordan" --headless "$@"
  else
    exit "$rc"
  fi
else
  "$BIN/app/vordan" --headless "$@"
fi
