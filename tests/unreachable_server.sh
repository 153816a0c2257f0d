#!/usr/bin/env bash
# Stage 1 under the autoplay against a game server that is not there (a closed port of 127.0.0.1):
# the run ends by itself within a minute, with exit code 6, one line on standard error that names
# the server, and a short log (no retry after retry).
#   unreachable_server.sh VORDAN
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A port that was free a moment ago: nothing listens there.
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
url="http://127.0.0.1:$port"

rc=0
VORDAN_SERVER_URL="$url" VORDAN_DATA_DIR="$work/data" timeout 60 "$vordan" --headless --autoplay --play-stage 1 \
  >"$work/out" 2>"$work/err" || rc=$?
named="$(grep -c "^vordan: cannot reach the game server at $url;" "$work/err" || true)"
lines="$(wc -l <"$work/err")"
if [ "$rc" -ne 6 ] || [ "$named" -ne 1 ] || [ "$lines" -gt 300 ]; then
  echo "exit $rc (want 6; 124: still running after 60 s), $named lines naming $url (want 1), $lines log lines:"
  tail -30 "$work/err"
  exit 1
fi
grep "^vordan: cannot reach" "$work/err"
