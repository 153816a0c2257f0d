#!/usr/bin/env bash
# Compares this tree's release vordan_bench with another revision's, row by row.
#
#   scripts/bench-compare.sh REV [-n RUNS] [-c CORE] [-f FILTER] [-j JOBS] [-s STAGE] [-p COMMIT]...
#
# Builds the release preset's vordan_bench, vordan and devserver of this tree (build/release) and
# of REV (its files taken with git archive into build/bench-compare/<sha>/src, built there in
# build/release), both through ccache as scripts/build.sh does; the builds keep off the timing
# core. Then runs the two benches alternately RUNS times (default 3; each round swaps which one
# goes first), pinned to CORE (default 13) with one repetition a run, and prints for every row
# both have: the median figure of each (frames/s where the row counts frames, else time an
# iteration), their ratio (REV's frames/s over this tree's, i.e. how much dearer this tree is:
# above 1 is slower) and the work counters of both (enemies, bullets in flight, respawns,
# restarts), so two figures are only compared at the same work.
#
# The last row is a whole stage as a player's battle costs it, drawing included: each tree's
# vordan plays `--headless --seed 7 --autoplay --play-stage STAGE` (default 20; -s 0 leaves the
# row out) from a fresh data folder against its own devserver (pinned off the timing core), RUNS
# times alternately like the benches (scripts/stage-run.py). The row prints the median wall and
# CPU time of each, the ratios of this tree's over REV's (above 1 this tree is dearer) and, as its
# work counters, the kills and the seconds of play of both. The runs' JSON reports stay in
# build/bench-compare/runs/.
#
# -p COMMIT (repeatable) applies that commit's change onto REV's files before its build, in the
# order given: a rule change made since REV that changes the work a row does (an effect at its
# live cap taking a fresh instance instead of replaying its oldest) is given to both trees, so the
# two figures compare the same work. The commits are named in the table's heading; a change that
# does not apply cleanly stops the script.
#
# FILTER is a Google Benchmark regex (default: the battle rows, BM_Stage and BM_BattleSimulation,
# with the empty-frame reference).
# CI never runs this (nor any of vordan_bench); it is for a change's note.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

usage() {
  sed -n '4p' "$0" >&2
  exit 2
}
[ $# -ge 1 ] || usage
REV="$1"
shift
RUNS=3
CORE=13
FILTER='^BM_(Stage|BattleSimulation)'
JOBS="${BUILD_JOBS:-4}"
STAGE=20
PICKS=()
while getopts "n:c:f:j:s:p:" opt; do
  case "$opt" in
    n) RUNS="$OPTARG" ;;
    c) CORE="$OPTARG" ;;
    f) FILTER="$OPTARG" ;;
    j) JOBS="$OPTARG" ;;
    s) STAGE="$OPTARG" ;;
    p) PICKS+=("$(git rev-parse --verify "$OPTARG^{commit}")") || { echo "bench-compare: no commit $OPTARG" >&2; exit 2; } ;;
    *) usage ;;
  esac
done
[[ "$RUNS" =~ ^[1-9][0-9]*$ ]] || { echo "bench-compare: RUNS must be a positive number" >&2; exit 2; }
[[ "$STAGE" =~ ^[0-9]+$ ]] || { echo "bench-compare: STAGE must be a stage number (0: no stage row)" >&2; exit 2; }
SHA="$(git rev-parse --verify "$REV^{commit}")" || { echo "bench-compare: no revision $REV" >&2; exit 2; }

# The cores a build may take (BUILD_CORES, a taskset list): by default every core but the timing one.
if [ -z "${BUILD_CORES:-}" ]; then
  BUILD_CORES="$(python3 -c 'import os, sys; c = int(sys.argv[1]); print(",".join(str(x) for x in sorted(os.sched_getaffinity(0)) if x != c) or c)' "$CORE")"
fi

# Builds the release bench, game and devserver of the source tree $1 (its build/release); prints
# the bench's path (the game and the devserver are build/release/app/vordan and
# build/release/tools/devserver/devserver beside it).
build_bench() {
  local src="$1" targets=(vordan_bench)
  [ "$STAGE" -eq 0 ] || targets+=(vordan devserver)
  (
    cd "$src"
    export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1
    bash scripts/setup-deps.sh >&2
    cmake --preset release -DVORDAN_WERROR=OFF >/dev/null
    taskset -c "$BUILD_CORES" cmake --build build/release --target "${targets[@]}" -j "$JOBS" >&2
  )
  local bin="$src/build/release/bench/vordan_bench"
  [ -x "$bin" ] || { echo "bench-compare: no vordan_bench was built in $src (is Google Benchmark installed?)" >&2; exit 1; }
  if [ "$STAGE" -ne 0 ]; then
    local game
    for game in app/vordan tools/devserver/devserver; do
      [ -x "$src/build/release/$game" ] || { echo "bench-compare: no $game was built in $src" >&2; exit 1; }
    done
  fi
  echo "$bin"
}

# The base's folder: REV's sha, and with changes applied onto it a digest of their shas too.
BASE_NAME="$SHA"
if [ "${#PICKS[@]}" -gt 0 ]; then
  BASE_NAME="$SHA+$(printf '%s\n' "${PICKS[@]}" | sha1sum | cut -c1-12)"
fi
BASE="$ROOT/build/bench-compare/$BASE_NAME"
if [ ! -f "$BASE/src/CMakeLists.txt" ]; then
  echo "bench-compare: taking $SHA into $BASE/src" >&2
  rm -rf "$BASE/src"
  mkdir -p "$BASE/src"
  git archive "$SHA" | tar -x -C "$BASE/src"
  for pick in "${PICKS[@]}"; do
    echo "bench-compare: applying $(git log -1 --format='%h %s' "$pick" | cut -c1-100)" >&2
    # Applied as to a plain folder: the base lies inside this checkout, where git apply would
    # take its paths from this repository's root and skip them.
    if ! git diff --binary "$pick^" "$pick" |
      (cd "$BASE/src" && GIT_CEILING_DIRECTORIES="$BASE" git apply --whitespace=nowarn -); then
      rm -rf "$BASE/src"
      echo "bench-compare: $pick does not apply onto $SHA" >&2
      exit 1
    fi
  done
fi
echo "bench-compare: building this tree's bench" >&2
NEW_BIN="$(build_bench "$ROOT")"
echo "bench-compare: building the bench of $SHA" >&2
OLD_BIN="$(build_bench "$BASE/src")"

OUT="$ROOT/build/bench-compare/runs/$(date -u +%Y%m%dT%H%M%S)"
mkdir -p "$OUT"
# One run of one binary: one repetition of each row, JSON kept (the goals table and its exit code
# are not this script's business).
run_one() {
  local bin="$1" json="$2"
  env -u VORDAN_ASSETS_DIR -u VORDAN_GENERATED_ASSETS_DIR taskset -c "$CORE" "$bin" \
    --benchmark_filter="$FILTER" --benchmark_repetitions=1 --benchmark_enable_random_interleaving=false \
    --benchmark_format=json --benchmark_out_format=json --benchmark_out="$json" >/dev/null 2>"$json.log" || true
  [ -s "$json" ] || { echo "bench-compare: $bin wrote no report (see $json.log)" >&2; exit 1; }
}
# One whole-stage run of the tree whose bench is $1 (its vordan and devserver beside it).
run_stage() {
  local release
  release="$(dirname "$(dirname "$1")")"
  python3 "$ROOT/scripts/stage-run.py" "$release/app/vordan" "$release/tools/devserver/devserver" "$STAGE" 7 "$CORE" \
    "$BUILD_CORES" "$2" || { echo "bench-compare: the stage run of $release failed" >&2; exit 1; }
}
# Runs both trees RUNS times with $1 (run_one or run_stage), alternately (each round swaps which
# one goes first); the reports are $OUT/$2new-<round>.json and $OUT/$2old-<round>.json.
alternate() {
  local run="$1" prefix="$2" label="$3" i
  for ((i = 1; i <= RUNS; ++i)); do
    echo "bench-compare: ${label}round $i of $RUNS on core $CORE" >&2
    if (( i % 2 == 1 )); then
      "$run" "$NEW_BIN" "$OUT/${prefix}new-$i.json"
      "$run" "$OLD_BIN" "$OUT/${prefix}old-$i.json"
    else
      "$run" "$OLD_BIN" "$OUT/${prefix}old-$i.json"
      "$run" "$NEW_BIN" "$OUT/${prefix}new-$i.json"
    fi
  done
}
alternate run_one "" ""
[ "$STAGE" -eq 0 ] || alternate run_stage stage- "stage $STAGE, "

python3 - "$OUT" "$RUNS" "$SHA" "$(git rev-parse --short HEAD)" "$STAGE" "${PICKS[@]}" <<'EOF'
import json, statistics, sys
out, runs, sha, head, stage, picks = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], int(sys.argv[5]), sys.argv[6:]
COUNTERS = ("enemies", "projectiles", "respawns", "restarts")

def rows(side):
    found = {}
    for i in range(1, runs + 1):
        with open(f"{out}/{side}-{i}.json") as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type") != "iteration" or b.get("error_occurred"):
                    continue
                found.setdefault(b["name"], []).append(b)
    return found

def median(runs_of_row, key):
    return statistics.median(float(b[key]) for b in runs_of_row if key in b)

new, old = rows("new"), rows("old")
names = [n for n in new if n in old]
base = sha[:8] + "".join(f" + {p[:8]}" for p in picks)
print(f"this tree {head} against {base}: medians of {runs} alternating runs; ratio = old/new figure "
      f"(above 1.00x this tree is dearer)")
print(f"{'row':40} {'old':>12} {'new':>12} {'ratio':>7}  counters old -> new")
for name in names:
    o, n = old[name], new[name]
    if all("fps" in b for b in o + n):
        fo, fn = median(o, "fps"), median(n, "fps")
        ratio, shown = fo / fn, (f"{fo:,.0f}/s", f"{fn:,.0f}/s")
    else:
        fo, fn = median(o, "cpu_time"), median(n, "cpu_time")
        unit = o[0].get("time_unit", "ns")
        ratio, shown = fn / fo, (f"{fo:.4g} {unit}", f"{fn:.4g} {unit}")
    counters = []
    for c in COUNTERS:
        if any(c in b for b in o + n):
            counters.append(f"{c} {median(o, c):.2f} -> {median(n, c):.2f}")
    print(f"{name:40} {shown[0]:>12} {shown[1]:>12} {ratio:6.2f}x  {', '.join(counters)}")
for name in new:
    if name not in old:
        print(f"{name:40} (only in this tree)")
for name in old:
    if name not in new:
        print(f"{name:40} (only in {base})")
if stage:
    def stage_runs(side):
        found = []
        for i in range(1, runs + 1):
            with open(f"{out}/stage-{side}-{i}.json") as f:
                found.append(json.load(f))
        return found
    so, sn = stage_runs("old"), stage_runs("new")
    def med(rs, key):
        return statistics.median(float(r[key]) for r in rs)
    wo, wn, co, cn = med(so, "wall"), med(sn, "wall"), med(so, "cpu"), med(sn, "cpu")
    print(f"{'whole stage ' + str(stage) + ' (seed 7), wall':40} {wo:10.3f} s {wn:10.3f} s {wn / wo:6.2f}x  "
          f"kills {med(so, 'kills'):.0f} -> {med(sn, 'kills'):.0f}, play {med(so, 'play_time'):.1f} -> {med(sn, 'play_time'):.1f} s")
    print(f"{'whole stage ' + str(stage) + ' (seed 7), CPU':40} {co:10.3f} s {cn:10.3f} s {cn / co:6.2f}x  "
          f"{so[0]['result']} {so[0]['waves']} -> {sn[0]['result']} {sn[0]['waves']}")
EOF
