# Sourced by the end-to-end drive scripts after start_devserver.sh: `run SCRIPT LINE` drives the
# game headless against the peer on the data folder "$work/data" and fails unless it prints LINE.
run() {
  local out
  out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 --drive "$1" \
           2>"$work/run.err")" || { echo "$out"; tail -20 "$work/run.err"; exit 1; }
  echo "$out" | grep -E '^drive: '
  echo "$out" | grep -qx "$2" || { echo "expected: $2"; tail -20 "$work/run.err"; exit 1; }
}
