#!/usr/bin/env bash
# The whole game toured as a player meets it, headless, against the loopback devserver with a file
# database (tests/acceptance/tour.jsonl): from a fresh data folder the tour account of the peer's
# tour world (tools/devserver/fixtures/tour.json: a level-60 player with gold, gems and every
# content open, its newbie training in its seventh day so the gem packages open, a limited package
# unlocked an hour before, the FREE guild Defenders, rivals on the boards) closes the arrival
# popups, walks every tab of the lobby and
# every button that opens a screen, performs each screen's main action once (a purchase through
# the stand-in store, an upgrade, an equip, a claim, a pull, a mode battle under --autoplay, a
# guild join, an event action), checks a text only the working screen shows and photographs it.
# The peer's clock stands on a Friday inside the first event season, so the modes' weeks and the
# season's events all run.
#
# Steps of the script may carry two notes the game ignores: "screen" on a screenshot (the name the
# contact sheet prints under the picture) and "action" on the step that performs a screen's main
# action. Every photograph runs the UI check on its screen (--check-ui): one line a finding, then
# "ui check: S screens, F findings"; with UI_CHECK_STRICT=1 any finding fails the tour. The last line is "tour: ok (S screens, A actions)", counted from the steps that ran.
# With VORDAN_ACCEPTANCE_SHOTS set (a folder) the screenshots and an index.html contact sheet land
# there; otherwise in a temporary folder removed at the end. PNG_CHECK "-" (a build without SDL)
# plays the same steps without the screenshots.
#   tour.sh VORDAN DEVSERVER PNG_CHECK|-
set -euo pipefail
# A new account starts past the tutorial.
export VORDAN_SKIP_TUTORIAL=1
vordan="$(realpath "$1")" devserver="$(realpath "$2")" png_check="$3"
[ "$png_check" = "-" ] || png_check="$(realpath "$png_check")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# Pictures dark by design, exempt from the luminance floor: the Ark's result over its night field.
DARK_BY_DESIGN="${DARK_BY_DESIGN:-47_ark_result.png}"
shots="${VORDAN_ACCEPTANCE_SHOTS:-$work/shots}"
mkdir -p "$shots" "$work/data"
shots="$(realpath "$shots")"
# The tour account is the world's guest of this device; the folder holds nothing else.
printf '%s' "70757200000000000000000000000001" >"$work/data/device-id"

script="$work/tour.jsonl"
if [ "$png_check" = "-" ]; then grep -v '"screenshot"' "$here/tour.jsonl"; else cat "$here/tour.jsonl"; fi >"$script"
steps="$(grep -cv '^[[:space:]]*$' "$script")"

devserver_args="--now 2025-01-17T06:00:00Z --fixture $here/../../tools/devserver/fixtures/tour.json --content $here/../../tools/devserver/content"
. "$here/../start_devserver.sh"

status=0
out="$(cd "$shots" && "$vordan" --headless --server "http://127.0.0.1:$port" --data-dir "$work/data" \
         --seed 7 --autoplay --check-ui --drive "$script" 2>"$work/tour.err")" || status=$?
echo "$out" | grep -E '^drive: '
# The UI check's findings fail the drive only at its end, after every step ran. They are counted;
# UI_CHECK_STRICT=1 (as ctest runs it) makes any finding fail the tour.
if [ "$status" -ne 0 ] && [ -z "${UI_CHECK_STRICT:-}" ] && grep -q '^drive: failed at step [0-9]*: the UI check found' <<<"$out"; then
  status=0
elif [ "$status" -ne 0 ] || ! grep -qx "drive: ok ($steps steps)" <<<"$out"; then
  echo "$out"; echo "expected: drive: ok ($steps steps)"; echo "--- the game's last log lines"; tail -30 "$work/tour.err"; exit 1
fi

# Every sprite and clip the game asked for is drawn and every screen it opened by name is
# registered: a "missing asset" or "화면 타입을 찾을 수 없습니다" line fails the run.
. "$here/game_log_check.sh"
game_log_check "$work/tour.err" || exit 1
# The screens photographed, in step order: "file<TAB>screen name".
grep -o '"screenshot":"[^"]*","screen":"[^"]*"' "$script" |
  sed 's/"screenshot":"\([^"]*\)","screen":"\([^"]*\)"/\1\t\2/' >"$work/screens" || true
screens="$(grep -c . "$work/screens" || true)"
actions="$(grep -c '"action":' "$script" || true)"

if [ "$png_check" != "-" ]; then
  files=()
  while IFS=$'\t' read -r file _; do files+=("$shots/$file"); done <"$work/screens"
  "$png_check" "${files[@]}" | sed "s#$shots/##g" >"$work/png_check.out" ||
    { cat "$work/png_check.out"; echo "the screenshots do not show their screens"; exit 1; }
  # How the pictures read: mean luminance and solid white boxes (an image drawn without its
  # picture). Printed for each picture with a count; LOOK_STRICT=1 fails the tour on a finding.
  "$png_check" --look --dark-ok "$DARK_BY_DESIGN" "${files[@]}" 2>&1 | sed "s#$shots/##g" |
    grep ' luminance ' >"$work/look.out" || true
  look_findings="$(grep -cE '\(black\)|[1-9][0-9]* white boxes' "$work/look.out" || true)"
  echo "look: ${#files[@]} pictures, $look_findings with a black screen or a white box"
  if [ -n "${LOOK_STRICT:-}" ] && [ "$look_findings" != "0" ]; then
    grep -E '\(black\)|[1-9][0-9]* white boxes' "$work/look.out"; exit 1
  fi
  cp "$work/look.out" "$shots/look.txt"
  {
    echo '<!DOCTYPE html>'
    echo '<html><head><meta charset="utf-8"><title>Vordan: the tour</title>'
    echo '<style>body{font-family:sans-serif;background:#222;color:#eee}figure{display:inline-block;margin:8px;'
    echo 'text-align:center}img{height:360px;border:1px solid #555}figcaption{font-size:13px}</style></head><body>'
    echo "<h1>The tour: $screens screens, $actions actions</h1>"
    while IFS=$'\t' read -r file name; do
      echo "<figure><a href=\"$file\"><img src=\"$file\" alt=\"$name\"></a><figcaption>$file<br>$name</figcaption></figure>"
    done <"$work/screens"
    echo '</body></html>'
  } >"$shots/index.html"
  [ -z "${VORDAN_ACCEPTANCE_SHOTS:-}" ] || echo "contact sheet: $shots/index.html"
else
  echo "no SDL in this build: the screenshots are skipped"
fi
checked="$(echo "$out" | grep -E '^ui check: [0-9]+ screens' || true)"
# Every finding of the UI check, one a line, beside the pictures.
[ "$png_check" = "-" ] || echo "$out" | grep -v '^drive: ' >"$shots/ui_check.txt" || true
if [ "$png_check" != "-" ] && [ -n "${UI_CHECK_STRICT:-}" ]; then
  [ "$checked" = "ui check: $screens screens, 0 findings" ] ||
    { echo "$checked"; echo "expected: ui check: $screens screens, 0 findings"; exit 1; }
fi
[ -z "$checked" ] || echo "$checked"
echo "tour: ok ($screens screens, $actions actions)"
