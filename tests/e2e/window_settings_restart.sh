#!/usr/bin/env bash
# The settings window in the real game under a virtual X display, driven with real X input: switch
# the music and haptics off and choose Russian; the choices reach the player's store, and the next
# start shows them (Russian marked as the language, the music switch crossed out).
set -euo pipefail
exe="$1"
if ! command -v xdotool > /dev/null || ! command -v Xvfb > /dev/null; then
  echo "settings restart: skipped (Xvfb or xdotool is not installed)"
  exit 0
fi
for tool in convert python3; do
  command -v "$tool" > /dev/null || { echo "settings restart: $tool is missing"; exit 1; }
done
work="$(mktemp -d)"
source "$(dirname "$0")/lib/virtual_display.sh"
start_virtual_display
trap 'kill "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT

# $1 names the run, $2 is how long it lasts; it waits for the settings window before it returns.
start() {
  LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null "$exe" --window SettingsWindow --screenshot "$work/$1.png" \
    --after "$2" --data-dir "$work/data" > "$work/$1.out" 2> "$work/$1.err" &
  game=$!
  for _ in $(seq 100); do grep -q "UiManager: OpenWindow SettingsWindow" "$work/data/hotfuse.log" && break; sleep 0.1; done
  sleep 1
}
finish() {
  set +e
  wait "$game"
  local status=$?
  set -e
  [ "$status" -eq 0 ] || { echo "settings restart: $1 exit $status"; tail -n 5 "$work/$1.err"; exit 1; }
  if grep -E "^\[error\]" "$work/data/hotfuse.log"; then echo "settings restart: errors logged"; exit 1; fi
}
# Screen pixels from the top-left, for the portrait 720 x 1280 layout of the template.
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.4; }

start first 6
click 360 559  # music
click 360 639  # haptics
click 540 721  # Русский
finish first
python3 - "$work/data/prefs.json" << 'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
assert prefs.get("SM_MusicMute") == 1, prefs.get("SM_MusicMute")
assert prefs.get("SM_SoundMute") == 0, "the sound switch moved with the music"
assert json.loads(prefs["vibro"]) == {"Enabled": False}, prefs.get("vibro")
assert prefs.get("language") == "ru", prefs.get("language")
PY

start second 3
finish second
pixel() { convert "$work/second.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p'; }
python3 - "$(pixel 473 721)" "$(pixel 323 721)" "$(pixel 556 559)" "$(pixel 556 479)" << 'PY'
import sys
def rgb(h): return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
russian, english, music, sound = (rgb(h) for h in sys.argv[1:])
yellow = lambda p: p[0] > 200 and 160 < p[1] < 230 and p[2] < 110
red = lambda p: p[0] > 200 and p[1] < 110 and p[2] < 110
assert yellow(russian), ("Russian is not marked after the restart", russian)
assert not yellow(english), ("English still marked", english)
assert red(music), ("the music switch is not crossed out after the restart", music)
assert not red(sound), ("the sound switch is crossed out", sound)
PY
[ -n "${HF_KEEP_SHOTS:-}" ] && cp "$work/second.png" "$HF_KEEP_SHOTS/settings-after-restart.png"
echo "settings restart: ok"
