#!/usr/bin/env bash
# The README's drive example as written: its shell block that drives tests/drive/lobby.jsonl runs
# from the checkout with this build's game and devserver in place of build/dev's. A devserver of
# its own on a free loopback port (with the shipped notices), a fresh data folder, the lobby reached
# past the tutorial through --skip-tutorial, its arrival popups closed, the battle started.
#   drive_readme.sh VORDAN DEVSERVER
set -euo pipefail
# The example's own flag starts past the tutorial, not the environment.
unset VORDAN_SKIP_TUTORIAL
vordan="$(realpath "$1")" devserver="$(realpath "$2")"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
block_pid=""
cleanup() {
  # The example runs in a process group of its own: its devserver goes with it.
  [ -n "$block_pid" ] && kill -- "-$block_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The README's fenced shell blocks, each unindented; the one naming the lobby drive is kept.
awk '/^ *```sh$/ { inside = 1; block = ""; next }
     inside && /^ *```$/ { inside = 0; if (block ~ /--drive tests\/drive\/lobby\.jsonl/) printf "%s", block; next }
     inside { sub(/^  /, ""); block = block $0 "\n" }' "$root/README.md" >"$work/example.sh"
grep -q 'build/dev/app/vordan' "$work/example.sh" || { echo "README.md shows no shell block that drives lobby.jsonl"; exit 1; }
sed -e 's#build/dev/app/vordan#"$VORDAN"#g' -e 's#build/dev/tools/devserver/devserver#"$DEVSERVER"#g' \
  "$work/example.sh" >"$work/run.sh"

# Its temporary folder lands below this run's. timeout runs it in a process group of its own and
# ends the group (the devserver, a wait that never ends) once the limit has passed.
(cd "$root" && TMPDIR="$work" VORDAN="$vordan" DEVSERVER="$devserver" exec timeout 90 bash "$work/run.sh") \
  >"$work/run.out" 2>"$work/run.err" &
block_pid=$!
wait "$block_pid" || true
block_pid=""
grep -E '^drive: ' "$work/run.out" || true
grep -qxF "drive: ok (7 steps)" "$work/run.out" || { echo "expected: drive: ok (7 steps)"; tail -20 "$work/run.err"; exit 1; }
