#!/usr/bin/env bash
# The game's log lines no acceptance run lets pass, each a fault a player meets:
#   "missing asset: "               the game asked for a sprite or clip the build does not draw;
#   "화면 타입을 찾을 수 없습니다"   a screen opened by a name nothing registers: its button
#                                   opens nothing.
# Sourced by the runs; game_log_check FILE prints each such line once, with what it means, and
# returns 1 when the log holds any.
game_log_check() {
  local log="$1" status=0
  if grep -q 'missing asset: ' "$log"; then
    grep -o 'missing asset: .*' "$log" | sort -u
    echo "the game asked for art the build does not draw"
    status=1
  fi
  if grep -q '화면 타입을 찾을 수 없습니다' "$log"; then
    grep -o '화면 타입을 찾을 수 없습니다.*' "$log" | sort -u
    echo "the game opened a screen by a name nothing registers"
    status=1
  fi
  return "$status"
}
