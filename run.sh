#!/usr/bin/env bash
# Installs what is missing, builds, starts the devserver on loopback and the game.
# A window opens where a display exists; otherwise the game runs headless, where nobody taps, so
# it wants --autoplay, --drive or --frames (without them it says what to run in one line and
# exits 2). Arguments go to the game (./run.sh --headless --autoplay --play-stage 1).
#   VORDAN_DATA_DIR        the game's save folder (default $XDG_DATA_HOME/vordan, else
#                          ~/.local/share/vordan); a new folder starts a new account
#   VORDAN_DEVSERVER_PORT  the devserver's port (default: a free one)
#   VORDAN_SERVER_URL      another game server: no devserver is started
set -euo pipefail
cd "$(dirname "$0")"
PRESET="${PRESET:-dev}"
PRESET="$PRESET" bash scripts/build.sh
BIN="build/$PRESET"

DISPLAYED="${DISPLAY:-}${WAYLAND_DISPLAY:-}"
# Without a display and without arguments the game only says what to run instead; it needs no
# devserver for that.
if [ -z "$DISPLAYED" ] && [ "$#" -eq 0 ]; then
  exec "$BIN/app/vordan" --headless
fi

DEV_PID=""
stop_devserver() {
  if [ -n "$DEV_PID" ]; then
    kill "$DEV_PID" 2>/dev/null || true
    wait "$DEV_PID" 2>/dev/null || true
  fi
}
if [ -z "${VORDAN_SERVER_URL:-}" ] && [ -x "$BIN/tools/devserver/devserver" ]; then
  # The devserver keeps the accounts in a file that outlives the run; it answers 127.0.0.1 only.
  mkdir -p "$BIN/run"
  log="$BIN/run/devserver.log"
  "$BIN/tools/devserver/devserver" --port "${VORDAN_DEVSERVER_PORT:-0}" --db "$BIN/run/devserver.sqlite" --content tools/devserver/content >"$log" 2>&1 &
  DEV_PID=$!
  trap stop_devserver EXIT
  port=""
  for _ in $(seq 1 100); do
    port="$(sed -n 's/^devserver listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log")"
    [ -n "$port" ] && break
    kill -0 "$DEV_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    echo "run.sh: the devserver did not start (see $log):" >&2
    tail -5 "$log" >&2
    exit 1
  fi
  export VORDAN_SERVER_URL="http://127.0.0.1:$port"
  echo "run.sh: devserver on $VORDAN_SERVER_URL (accounts in $BIN/run/devserver.sqlite, log in $log)" >&2
fi

if [ -n "$DISPLAYED" ]; then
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
