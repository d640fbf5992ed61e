#!/usr/bin/env bash
# A whole visit in the real window under a virtual X display, with real X input only: type a
# name, press play, run with the joystick until the match is decided, press next on the result
# window, open the shop, switch to the bombs tab, equip the owned bomb and unlock a random one
# with coins. Checks the saved player record and keeps screenshots when HF_KEEP_SHOTS names a
# folder.
set -euo pipefail
exe="$1"
if ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null; then
  echo "play through: skipped (Xvfb or xdotool is not installed)"
  exit 0
fi
for tool in import python3; do
  command -v "$tool" > /dev/null || { echo "play through: $tool is missing"; exit 1; }
done
work="$(mktemp -d)"
source "$(dirname "$0")/lib/virtual_display.sh"
start_virtual_display
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

LIBGL_ALWAYS_SOFTWARE=1 "$exe" --data-dir "$work/data" --seed 7 > "$work/stdout.txt" 2> "$work/stderr.txt" &
game=$!
log="$work/data/hotfuse.log"  # the terminal gets warnings and errors only
fail() { echo "play through: $*"; tail -20 "$log"; exit 1; }
# Waits until the log has `count` lines matching `pattern`.
wait_for() {
  local pattern="$1" count="${2:-1}" seconds="${3:-30}"
  for _ in $(seq $((seconds * 10))); do
    [ "$(grep -c "$pattern" "$log" || true)" -ge "$count" ] && return 0
    kill -0 "$game" 2> /dev/null || fail "the game quit while waiting for $pattern"
    sleep 0.1
  done
  fail "no \"$pattern\" after $seconds s"
}
shot() { [ -n "${HF_KEEP_SHOTS:-}" ] && import -window root "$HF_KEEP_SHOTS/$1.png" || true; }
# Screen pixels from the top-left, for the portrait 720 x 1280 layout of the templates.
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.4; }

wait_for "UiManager: OpenWindow MainMenuWindow"
sleep 1
click 360 197                      # the name field
xdotool type --delay 60 "Zoe"
xdotool key Return
sleep 0.3
shot 1-menu
click 450 1085                     # play
wait_for "UiManager: OpenWindow StartWindow" 1 30
shot 2-countdown
sleep 3
# Run: hold the finger down and steer in a slow circle until the match is decided.
xdotool mousemove 360 900 mousedown 1
decided=0
for step in $(seq 1200); do
  angle=$((step * 7 % 360))
  python3 -c "import math; a=math.radians($angle); print(int(360+120*math.cos(a)), int(900+120*math.sin(a)))" |
    { read -r x y; xdotool mousemove "$x" "$y"; }
  [ "$step" -eq 10 ] && shot 3-running
  if grep -q "UiManager: OpenWindow ResultWindow" "$log"; then decided=1; break; fi
  kill -0 "$game" 2> /dev/null || fail "the game quit during the match"
  sleep 0.1
done
xdotool mouseup 1
[ "$decided" -eq 1 ] || fail "the match was not decided"
sleep 1
shot 4-result
click 360 1115                     # next ("No, thanks")
wait_for "UiManager: OpenWindow MainMenuWindow" 2 30
sleep 1.5
click 105 1085                     # the shop
wait_for "UiManager: OpenWindow ShopWindow"
sleep 0.5
click 355 672                      # the bombs tab
sleep 0.3
click 104 865                      # the first bomb, owned from the start: equip it
sleep 0.3
click 185 1095                     # unlock a random bomb with coins
sleep 1
shot 5-shop

python3 - "$work/data/prefs.json" << 'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
god = prefs["god"]
god = json.loads(god) if isinstance(god, str) else god
assert god["_name"] == "PlayerZoe", god.get("_name")
assert god["_attemptsCount"] == 1, god.get("_attemptsCount")
items = {i["Ident"]: i["Amount"] for i in god["_items"]}
bombs = [k for k, v in items.items() if k.startswith("Bomb_") and v > 0]
print("coins", items.get("Coins"), "bombs", bombs, "active bomb", god.get("_bombSkinResourceIdent"))
assert len(bombs) >= 2, ("no bomb unlocked", bombs)
assert god.get("_bombSkinResourceIdent") in bombs
PY
grep -q "UiManager: OpenWindow ResultWindow" "$log" || fail "no result window"
if grep -E "^\[error\]" "$work/data/hotfuse.log"; then fail "errors logged"; fi
echo "play through: ok"
