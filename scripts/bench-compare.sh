#!/usr/bin/env bash
# Compares this tree's release vordan_bench with another revision's, row by row.
#
#   scripts/bench-compare.sh REV [-n RUNS] [-c CORE] [-f FILTER] [-j JOBS] [-p COMMIT]...
#
# Builds the release preset's vordan_bench of this tree (build/release) and of REV (its files
# taken with git archive into build/bench-compare/<sha>/src, built there in build/release), both
# through ccache as scripts/build.sh does; the builds keep off the timing core. Then runs the two
# binaries alternately RUNS times (default 3; each round swaps which one goes first), pinned to
# CORE (default 13) with one repetition a run, and prints for every row both have: the median
# figure of each (frames/s where the row counts frames, else time an iteration), their ratio
# (REV's frames/s over this tree's, i.e. how much dearer this tree is: above 1 is slower) and the
# work counters of both (enemies, bullets in flight, respawns, restarts), so two figures are only
# compared at the same work. The runs' JSON reports stay in build/bench-compare/runs/.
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
PICKS=()
while getopts "n:c:f:j:p:" opt; do
  case "$opt" in
    n) RUNS="$OPTARG" ;;
    c) CORE="$OPTARG" ;;
    f) FILTER="$OPTARG" ;;
    j) JOBS="$OPTARG" ;;
    p) PICKS+=("$(git rev-parse --verify "$OPTARG^{commit}")") || { echo "bench-compare: no commit $OPTARG" >&2; exit 2; } ;;
    *) usage ;;
  esac
done
[[ "$RUNS" =~ ^[1-9][0-9]*$ ]] || { echo "bench-compare: RUNS must be a positive number" >&2; exit 2; }
SHA="$(git rev-parse --verify "$REV^{commit}")" || { echo "bench-compare: no revision $REV" >&2; exit 2; }

# The cores a build may take (BUILD_CORES, a taskset list): by default every core but the timing one.
if [ -z "${BUILD_CORES:-}" ]; then
  BUILD_CORES="$(python3 -c 'import os, sys; c = int(sys.argv[1]); print(",".join(str(x) for x in sorted(os.sched_getaffinity(0)) if x != c) or c)' "$CORE")"
fi

# Builds the release bench of the source tree $1 (its build/release); prints the binary's path.
build_bench() {
  local src="$1"
  (
    cd "$src"
    export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1
    bash scripts/setup-deps.sh >&2
    cmake --preset release -DVORDAN_WERROR=OFF >/dev/null
    taskset -c "$BUILD_CORES" cmake --build build/release --target vordan_bench -j "$JOBS" >&2
  )
  local bin="$src/build/release/bench/vordan_bench"
  [ -x "$bin" ] || { echo "bench-compare: no vordan_bench was built in $src (is Google Benchmark installed?)" >&2; exit 1; }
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
for ((i = 1; i <= RUNS; ++i)); do
  echo "bench-compare: round $i of $RUNS on core $CORE" >&2
  if (( i % 2 == 1 )); then
    run_one "$NEW_BIN" "$OUT/new-$i.json"
    run_one "$OLD_BIN" "$OUT/old-$i.json"
  else
    run_one "$OLD_BIN" "$OUT/old-$i.json"
    run_one "$NEW_BIN" "$OUT/new-$i.json"
  fi
done

python3 - "$OUT" "$RUNS" "$SHA" "$(git rev-parse --short HEAD)" "${PICKS[@]}" <<'EOF'
import json, statistics, sys
out, runs, sha, head, picks = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5:]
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
EOF
