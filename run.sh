#!/usr/bin/env bash
# Installs what is missing, builds, starts the devserver on loopback and the game.
# A window opens where a display exists; otherwise the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
PRESET="${PRESET:-dev}"
PRESET="$PRESET" bash scripts/build.sh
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
