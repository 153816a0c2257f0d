#!/usr/bin/env bash
# Writes the release build's symbol order (startup-symbols.txt beside this script; the release
# preset passes it to the linker as VORDAN_SYMBOL_ORDER): every function of the game that a
# headless start-up runs, then those a short seeded stage adds, one mangled name a line, in the
# order the profiles first name them. The linker places them together at the front of the text,
# so a start-up maps those few megabytes of code instead of pages all over the executable.
#
# The profiles are valgrind's callgrind runs of the given build against a devserver of its own on
# 127.0.0.1, each from a data folder of its own below one temporary folder: a new player and the
# same player returning, 600 frames each; a run without a server; and stage 1 played by
# --autoplay --seed 7. Functions added since the last run of this script are simply placed after
# the listed ones, so the file needs making again only when start-up code has moved a lot.
#   make_order.sh VORDAN DEVSERVER [OUT]     (a release build's build/release/app/vordan and
#                                             build/release/tools/devserver/devserver)
set -euo pipefail
vordan="${1:?usage: make_order.sh VORDAN DEVSERVER [OUT]}"
devserver="${2:?usage: make_order.sh VORDAN DEVSERVER [OUT]}"
out="${3:-$(cd "$(dirname "$0")" && pwd)/startup-symbols.txt}"
command -v valgrind >/dev/null || { echo "make_order.sh: valgrind is needed"; exit 2; }
[ -x "$vordan" ] && [ -x "$devserver" ] || { echo "make_order.sh: build the game and the devserver first"; exit 2; }
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

"$devserver" --port 0 --db "$work/peer.sqlite" >"$work/devserver.out" 2>"$work/devserver.err" &
server_pid=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^devserver listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/devserver.out")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "make_order.sh: the devserver did not start"; cat "$work/devserver.err"; exit 1; }
url="http://127.0.0.1:$port"

# profile NAME ARGS...: one callgrind run of the game.
profile() {
  local name="$1"
  shift
  VORDAN_SKIP_TUTORIAL=1 valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/$name.callgrind" \
    "$vordan" --headless "$@" >"$work/$name.log" 2>&1 || { echo "make_order.sh: the $name run failed"; tail -5 "$work/$name.log"; exit 1; }
}
profile new --server "$url" --data-dir "$work/player" --frames 600
profile returning --server "$url" --data-dir "$work/player" --frames 600
profile offline --data-dir "$work/offline" --frames 600
profile stage --server "$url" --data-dir "$work/player" --seed 7 --autoplay --play-stage 1

# The functions each profile ran ("fn=" entries; callgrind names an id once per file), in order,
# each once, kept when the executable defines it in its text.
nm --defined-only "$vordan" | awk '$2 ~ /^[tTwW]$/ { print $3 }' >"$work/defined.txt"
for name in new returning offline stage; do
  awk '
    /^c?fn=\(/ {
      end = index($0, ")")
      id = substr($0, index($0, "(") + 1, end - index($0, "(") - 1)
      if (length($0) > end + 1) names[id] = substr($0, end + 2)
      if ($0 ~ /^fn=/ && (id in names)) print names[id]
    }' "$work/$name.callgrind"
done | awk 'NR == FNR { defined[$0] = 1; next } ($0 in defined) && !($0 in seen) { seen[$0] = 1; print }' \
  "$work/defined.txt" - >"$work/order.txt"
mv "$work/order.txt" "$out"
echo "make_order.sh: $(wc -l <"$out") functions in $out"
