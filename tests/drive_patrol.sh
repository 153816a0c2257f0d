#!/usr/bin/env bash
# The patrol against the peer (tools/devserver/fixtures/lucky.json, peer clock from 2026-01-09
# 06:00 UTC): the level-20 LuckyPlayer's patrol was last checked nine hours earlier, so the
# lobby's arrival opens the patrol screen by itself, in front of the arrival's queued offers; the
# equipment package offer ("Epic Weapon Package") opens at once over it and is closed, then one
# claim takes the eight capped hours (tests/drive/patrol.jsonl) with nothing over the patrol's
# Claim (a covered button fails the tap). The offers the arrival queued behind it then come up one
# at a time once the reward is closed.
# The peer then holds a "patrol" record that counts one claim and was last checked within the
# hour before the peer's time.
#   drive_patrol.sh VORDAN DEVSERVER
set -euo pipefail
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/drive/patrol.jsonl"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

peer_start="$(date +%s)"
devserver_args="--now 2026-01-09T06:00:00Z --fixture $here/../tools/devserver/fixtures/lucky.json"
. "$here/start_devserver.sh"
mkdir -p "$work/data"
printf '%s' "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff" >"$work/data/device-id"
out="$("$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" --seed 7 \
         --drive "$script" 2>"$work/run.err")" || true
echo "$out" | grep -E '^drive: ' || true
grep -qx "drive: ok (17 steps)" <<<"$out" || { echo "expected: drive: ok (17 steps)"; tail -30 "$work/run.err"; exit 1; }

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=""
elapsed=$(( $(date +%s) - peer_start ))
command -v python3 >/dev/null || { echo "patrol record: not read (python3 is not installed)"; exit 0; }
python3 - "$work/devserver.sqlite" "$elapsed" <<'PY'
import datetime, json, sqlite3, sys
db, elapsed = sys.argv[1], int(sys.argv[2])
row = sqlite3.connect(db).execute(
    "SELECT text FROM game_data WHERE gamer_id = 'lucky-player' AND data_key = 'patrol'").fetchone()
if row is None:
    sys.exit("expected a patrol record for lucky-player")
record = json.loads(row[0])
ticks = record["lastPatrolCheckTime"] & ((1 << 62) - 1)
checked = datetime.datetime(1, 1, 1, tzinfo=datetime.timezone.utc) + datetime.timedelta(microseconds=ticks // 10)
# The client's synced clock runs on with its own frames (a headless run outpaces the wall clock
# the peer's time follows), so the check may stand a few seconds past the peer's wall time.
peer_now = datetime.datetime(2026, 1, 9, 6, tzinfo=datetime.timezone.utc) + datetime.timedelta(seconds=elapsed + 15)
age = peer_now - checked
print(f"patrol record: claims {record['totalPatrolRewardClaimCount']}, last checked {checked.isoformat()}")
if record["totalPatrolRewardClaimCount"] != 1:
    sys.exit("expected one claim")
if not datetime.timedelta(0) <= age < datetime.timedelta(hours=1):
    sys.exit("expected the last check within the hour before the peer's time")
PY
