#!/usr/bin/env bash
# The menus in the real window under a virtual X display, driven with real X input: type a name
# into the main menu, open the shop, switch to the bombs tab; the name must be in the saved
# player record and the shot must show the shop over the arena.
set -euo pipefail
exe="$1"
if ! command -v xvfb-run > /dev/null || ! command -v xdotool > /dev/null; then
  echo "menu windows: skipped (xvfb-run or xdotool is not installed)"
  exit 0
fi
for tool in convert python3 Xvfb; do
  command -v "$tool" > /dev/null || { echo "menu windows: $tool is missing"; exit 1; }
done
work="$(mktemp -d)"
source "$(dirname "$0")/lib/virtual_display.sh"
start_virtual_display
trap 'kill "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT

LIBGL_ALWAYS_SOFTWARE=1 "$exe" --window MainMenuWindow --screenshot "$work/shop.png" --after 9 \
  --data-dir "$work/data" > "$work/stdout.txt" 2> "$work/stderr.txt" &
game=$!
# Screen pixels from the top-left, for the portrait 720 x 1280 layout of the templates.
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.4; }
for _ in $(seq 100); do grep -q "UiManager: OpenWindow MainMenuWindow" "$work/data/hotfuse.log" && break; sleep 0.1; done
sleep 1
click 360 197            # the name field
xdotool type --delay 80 "Zoe"
xdotool key Return
sleep 0.5
click 105 1085           # the shop button
sleep 0.6
click 355 672            # the bombs tab
set +e
wait "$game"
status=$?
set -e
[ "$status" -eq 0 ] || { echo "menu windows: exit $status"; cat "$work/stderr.txt"; exit 1; }
grep -q "UiManager: OpenWindow ShopWindow" "$work/data/hotfuse.log" || { echo "the shop did not open"; exit 1; }
if grep -E "^\[error\]" "$work/data/hotfuse.log"; then echo "errors logged"; exit 1; fi
python3 - "$work/data/prefs.json" << 'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
god = prefs["god"]
god = json.loads(god) if isinstance(god, str) else god
assert god["_name"] == "PlayerZoe", god.get("_name")
PY
# The bombs tab is lit (orange), the skins tab is not.
pixel() { convert "$work/shop.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'; }
python3 - "$(pixel 320 650)" "$(pixel 60 650)" << 'PY'
import sys
def rgb(h): return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
bombs, skins = rgb(sys.argv[1]), rgb(sys.argv[2])
orange = lambda p: p[0] > 200 and 100 < p[1] < 200 and p[2] < 150
assert orange(bombs), ("bombs tab not lit", bombs)
assert not orange(skins), ("skins tab still lit", skins)
PY
[ -n "${HF_KEEP_SHOTS:-}" ] && cp "$work/shop.png" "$HF_KEEP_SHOTS/"
echo "menu windows: ok"
