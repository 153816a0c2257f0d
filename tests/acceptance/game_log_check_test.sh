#!/usr/bin/env bash
# game_log_check.sh against logs of each kind: a clean log passes; a missing asset, an unknown
# screen name, or both fail, and every offending line is named.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/game_log_check.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fails=0
expect() {
  local want="$1" name="$2" log="$work/$2.log" out status=0
  shift 2
  printf '%s\n' "$@" >"$log"
  out="$(game_log_check "$log")" || status=$?
  if [ "$status" -ne "$want" ]; then
    echo "$name: status $status, expected $want"; echo "$out"; fails=$((fails + 1)); return
  fi
  echo "$name: ok"
}
expect 0 clean "[UIManager] 화면을 열었습니다: LobbyMainUI" "drive: ok (6 steps)"
expect 1 missing_asset "[Warning] missing asset: Sprites/UI/Nothing"
expect 1 unknown_screen "[Error] [UIManager] 화면 타입을 찾을 수 없습니다: RulePanelPopup2"
expect 1 both "[Warning] missing asset: Sprites/UI/Nothing" "[Error] [UIManager] 화면 타입을 찾을 수 없습니다: GemShopPopup"
# The unknown name is printed so the run's output says which screen.
printf '%s\n' "[Error] [UIManager] 화면 타입을 찾을 수 없습니다: StageInfoPopup" >"$work/named.log"
out="$(game_log_check "$work/named.log")" || true
grep -q 'StageInfoPopup' <<<"$out" || { echo "the unknown screen's name is not printed"; fails=$((fails + 1)); }
[ "$fails" -eq 0 ] || exit 1
echo "game log check: ok"
