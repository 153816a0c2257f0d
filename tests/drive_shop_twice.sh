#!/usr/bin/env bash
# A new account claims the gold shop's free row from the lobby's Shop tab against the loopback
# peer (tests/drive/shop1.jsonl: the row then reads 0 of its daily 1), then, after a restart on
# the same data folder, the lobby shows the start gold plus the row's amount and the row is still
# claimed (tests/drive/shop2.jsonl). Then a second new account takes the time-limited shop's free
# daily row (tests/drive/shop3.jsonl: the row reads 0 of its 1 and the shop's currency bar shows
# the start gems plus the row's gems). The amounts come from the shipped settings and rows.
#   drive_shop_twice.sh VORDAN DEVSERVER ASSETS_DIR
set -euo pipefail
# This run tests other things than the tutorial: a new account starts past it.
export VORDAN_SKIP_TUTORIAL=1
vordan="$1" devserver="$2" assets="$3"
dir="$(dirname "$0")/drive"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

number() { sed -n "s/.*\"$2\": *\([0-9]*\).*/\1/p" "$1" | head -n 1; }
start="$(number "$assets/ScriptableObjects/CurrencySettingsData/GOLD_START.json" defaultValue)"
free="$(number "$assets/ScriptableObjects/GoldShopData/GoldShop_1.json" rewardAmount)"
grep -q "\"contains\":\"$((start + free))\"" "$dir/shop2.jsonl" || { echo "shop2.jsonl does not expect $((start + free))"; exit 1; }
gems="$(number "$assets/ScriptableObjects/CurrencySettingsData/GEM_START.json" defaultValue)"
limited="$(number "$assets/ScriptableObjects/TimeLimitedShopData/TimeLimitedShop_1.json" rewardAmount)"
grep -q "\"contains\":\"$((gems + limited))\"" "$dir/shop3.jsonl" || { echo "shop3.jsonl does not expect $((gems + limited))"; exit 1; }

. "$(dirname "$0")/start_devserver.sh"

mkdir -p "$work/data"
. "$(dirname "$0")/drive_run.sh"
run "$dir/shop1.jsonl" "drive: ok (11 steps)"
run "$dir/shop2.jsonl" "drive: ok (8 steps)"
rm -rf "$work/data"
mkdir -p "$work/data"
run "$dir/shop3.jsonl" "drive: ok (13 steps)"
