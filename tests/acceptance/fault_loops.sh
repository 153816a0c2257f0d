#!/usr/bin/env bash
# A seeded soak of first loops through a bad network: N runs of the game, each a new player from a
# fresh data folder (headless: the title, the guest login, stage 1 played by --autoplay --seed 7,
# its result, the lobby), against one `devserver --faults` that drops connections before or after
# it answers, holds requests and replies past the game's 10 s time-out and answers 500 or 502, one
# request in about ten, drawn from its seeded source. One run in ten is killed (kill -9) at a
# seeded moment and played again from the same data folder. After each run a check run from the
# same data folder goes to the lobby and reads the gold and the stage shown there, which must be
# those of the same steps without faults (two clean reference accounts give them: one first loop,
# and a loop played twice, for a killed run whose first play had reached the server):
#   lost        the lobby shows less gold than the reference, or the stage before stage 2
#   doubled     the lobby shows more gold than the reference (a reward paid twice)
#   locked out  a play run or the check run never reaches the lobby
# It ends with `fault loops: N runs, F faults, L lost, D doubled, O locked out` (F the faults the
# devserver injected) and exits 0 when L, D and O are 0. Everything stays below one temporary
# folder and on 127.0.0.1. Not a ctest: 200 runs take many minutes.
#   fault_loops.sh N [VORDAN DEVSERVER]     (defaults: build/dev/app/vordan, build/dev/tools/devserver/devserver)
#   FAULT_LOOPS_JOBS=J  runs J loops at once (default 4); FAULT_LOOPS_SEED=S seeds the faults and kills (default 1)
#   FAULT_LOOPS_KEEP=1  keeps the temporary folder (its path is printed)
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
runs="${1:?usage: fault_loops.sh N [VORDAN DEVSERVER]}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "fault_loops.sh: N must be a positive number"; exit 2; }
root="$(cd "$(dirname "$0")/../.." && pwd)"
vordan="${2:-$root/build/dev/app/vordan}" devserver="${3:-$root/build/dev/tools/devserver/devserver}"
parallel="${FAULT_LOOPS_JOBS:-4}" seed="${FAULT_LOOPS_SEED:-1}"
[ -x "$vordan" ] && [ -x "$devserver" ] || { echo "fault_loops.sh: build the game and the devserver first"; exit 2; }
vordan="$(realpath "$vordan")" devserver="$(realpath "$devserver")"
work="$(mktemp -d)"
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
}
cleanup() {
  stop_server
  if [ -n "${FAULT_LOOPS_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# The faults: five kinds, one request in 50 each (about one request in ten meets one), the held
# ones past the game's 10 s time-out.
cat >"$work/faults.json" <<'EOF'
[
  {"path": "*", "kind": "drop_before", "one_in": 50},
  {"path": "*", "kind": "drop_after", "one_in": 50},
  {"path": "*", "kind": "delay", "delay_ms": 11000, "one_in": 50},
  {"path": "*", "kind": "late_reply", "delay_ms": 11000, "one_in": 50},
  {"path": "*", "kind": "status", "status": 502, "one_in": 100},
  {"path": "*", "kind": "status", "status": 500, "one_in": 100}
]
EOF
cat >"$work/check.jsonl" <<'EOF'
{"wait_for":"TapToContinue","timeout_s":600}
{"tap":"TapToContinue"}
{"wait_for":"LobbyMainUI","timeout_s":600}
{"wait_s":1.5}
{"read_text":"GoldText"}
{"read_text":"StageNameText"}
EOF

# start_devserver DB [ARGS...]: a devserver on a free port; sets port and server_pid.
start_devserver() {
  local db="$1"
  shift
  # Emptied before the peer starts: the first look never fails, and never reads the last peer's port.
  : >"$work/devserver.out"
  "$devserver" --port 0 --db "$db" "$@" >"$work/devserver.out" 2>"$work/devserver.err" &
  server_pid=$!
  port=""
  for _ in $(seq 1 100); do
    port="$(sed -n 's/^devserver listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/devserver.out" || true)"
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "the devserver did not start"; cat "$work/devserver.err"; exit 1; }
}

# play DIR LOG: one first loop from DIR (exit code of the game).
play() { "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$1" --seed 7 --autoplay --play-stage 1 >"$2.out" 2>"$2.err"; }
# start_play DIR LOG: the same loop in the background, the game exec'd in its subshell so that $!
# is the game's own process: a kill -9 of a backgrounded function would end only the shell around
# it, and the game would play on beside the next run from the same folder.
start_play() { ( exec "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$1" --seed 7 --autoplay --play-stage 1 >"$2.out" 2>"$2.err" ) & }
# check DIR LOG: to the lobby from DIR; prints "GOLD|STAGE", or nothing when the lobby was not reached.
check() {
  local out
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$1" --seed 7 --drive "$work/check.jsonl" 2>"$2.err")" || true
  echo "$out" >"$2.out"
  printf '%s\n' "$out" | grep -qx 'drive: ok (6 steps)' || return 0
  local gold stage
  gold="$(printf '%s\n' "$out" | sed -n 's/^drive: "GoldText" shows "\([^"]*\)"$/\1/p')"
  stage="$(printf '%s\n' "$out" | sed -n 's/^drive: "StageNameText" shows "\([^"]*\)"$/\1/p')"
  echo "$gold|$stage"
}

# The references, without faults.
start_devserver "$work/reference.sqlite"
mkdir -p "$work/ref"
play "$work/ref" "$work/ref-1" || { echo "the reference run failed"; tail -20 "$work/ref-1.err"; exit 1; }
once="$(check "$work/ref" "$work/ref-1c")"
play "$work/ref" "$work/ref-2" || { echo "the second reference run failed"; tail -20 "$work/ref-2.err"; exit 1; }
twice="$(check "$work/ref" "$work/ref-2c")"
stop_server
[ -n "$once" ] && [ -n "$twice" ] || { echo "the reference runs did not reach the lobby"; exit 1; }
echo "reference: one loop ${once%%|*} gold at \"${once#*|}\", two loops ${twice%%|*} gold"

export VORDAN_DEVSERVER_JOURNAL="$work/journal.jsonl"
start_devserver "$work/soak.sqlite" --faults "$work/faults.json" --seed "$seed"
unset VORDAN_DEVSERVER_JOURNAL
RANDOM=$seed
# one_run I KILL_AFTER_MS: the run's verdict on one line: "ok", "lost ...", "doubled ...", "locked ...".
one_run() {
  local i="$1" kill_ms="$2" dir="$work/runs/$1" log="$work/logs/$1"
  mkdir -p "$dir"
  # The gold the lobby may show: one loop's; after a killed play also two loops' (the killed play
  # may have reached the server before the kill); after a play the kill came too late for, two
  # loops' only.
  local allowed="${once%%|*}"
  if [ "$kill_ms" -gt 0 ]; then
    start_play "$dir" "$log-killed"
    local pid=$!
    sleep "$(printf '%d.%03d' $((kill_ms / 1000)) $((kill_ms % 1000)))"
    if kill -9 "$pid" 2>/dev/null; then allowed="${once%%|*} ${twice%%|*}"; else allowed="${twice%%|*}"; fi
    wait "$pid" 2>/dev/null || true
  fi
  if ! play "$dir" "$log"; then
    echo "locked $i: the play run ended with: $(tail -1 "$log.out" 2>/dev/null)"
    return
  fi
  local seen
  seen="$(check "$dir" "$log-check")"
  if [ -z "$seen" ]; then
    echo "locked $i: the check run did not reach the lobby"
    return
  fi
  local gold="${seen%%|*}" stage="${seen#*|}" most=0
  # A loss names the battle the play run reported, so a battle that went otherwise is told apart.
  local battle
  battle="$(grep -m1 '^stage ' "$log.out" 2>/dev/null || echo "no stage line")"
  if [ "$stage" != "${once#*|}" ]; then echo "lost $i: the lobby shows \"$stage\" ($battle)"; return; fi
  for value in $allowed; do
    [ "$value" = "$gold" ] && { echo "ok $i (kill after ${kill_ms} ms)"; return; }
    [ "$value" -gt "$most" ] && most="$value"
  done
  if [ "$gold" -gt "$most" ]; then echo "doubled $i: $gold gold (expected $allowed)"; return; fi
  echo "lost $i: $gold gold (expected $allowed; $battle)"
}
mkdir -p "$work/runs" "$work/logs"
: >"$work/verdicts"
kills=0 pids=()
for i in $(seq 1 "$runs"); do
  kill_ms=0
  if [ $((i % 10)) -eq 0 ]; then
    kill_ms=$((500 + RANDOM % 4000))
    kills=$((kills + 1))
  fi
  one_run "$i" "$kill_ms" >>"$work/verdicts" &
  pids+=($!)
  # At most `parallel` loops at once: wait for the oldest before starting another.
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    wait "${pids[0]}" || true
    pids=("${pids[@]:1}")
  fi
  if [ $((i % 20)) -eq 0 ]; then echo "fault loops: $i of $runs started"; fi
done
for pid in "${pids[@]}"; do wait "$pid" || true; done
stop_server
faults="$(sed -n 's/^devserver: \([0-9]*\) faults injected$/\1/p' "$work/devserver.out")"
lost="$(grep -c '^lost' "$work/verdicts" || true)"
doubled="$(grep -c '^doubled' "$work/verdicts" || true)"
locked="$(grep -c '^locked' "$work/verdicts" || true)"
grep -v '^ok' "$work/verdicts" || true
echo "requests: $(wc -l <"$work/journal.jsonl") answered or dropped; kills: $kills runs killed and played again"
echo "fault loops: $runs runs, ${faults:-0} faults, $lost lost, $doubled doubled, $locked locked out"
[ "$lost" = 0 ] && [ "$doubled" = 0 ] && [ "$locked" = 0 ]
