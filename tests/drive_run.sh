# Sourced by the end-to-end drive scripts: `run SCRIPT LINE` drives the game on "$work/data"
# against "$url" and fails unless it prints LINE (its drive line is echoed either way).
run() {
  local out
  out="$("$vordan" --headless --server "$url" --data-dir "$work/data" --seed 7 --drive "$1" 2>"$work/run.err")" ||
    { echo "$out"; tail -20 "$work/run.err"; exit 1; }
  echo "$out" | grep -E '^drive: '
  echo "$out" | grep -qx "$2" || { echo "expected: $2"; tail -20 "$work/run.err"; exit 1; }
}
