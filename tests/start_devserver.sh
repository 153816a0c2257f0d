# Sourced by the end-to-end scripts: starts the loopback peer on a free port with its database in
# "$work" and sets `port` and `server_pid` (the caller's exit trap stops it); `devserver_args`, when
# set, adds options (such as --now T).
# The output file exists before the peer starts, so the first look at it never fails (the
# callers run under `set -e`).
: >"$work/devserver.out"
"$devserver" --port 0 --db "$work/devserver.sqlite" ${devserver_args:-} >"$work/devserver.out" 2>"$work/devserver.err" &
server_pid=$!
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^devserver listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/devserver.out" || true)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the devserver did not start"; cat "$work/devserver.err"; exit 1; }
