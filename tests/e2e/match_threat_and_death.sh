#!/usr/bin/env bash
# The threat and the death in the real window under a virtual X display, with real X input only:
# press play, stand still through the count-down and watch the log of the window. The count-down
# banner must be gone when the characters are released; the edge pointer must come up for a
# carrier off screen; the bomb coming to the player must give its cue; the player's death (by
# the fuse, or by running off the arena when the bots never hand the bomb over) must get its
# beat before the result opens, with the view above the arena looking down. Keeps screenshots
# when HF_KEEP_SHOTS names a folder; HF_SIZE picks the window size (default 720x1280).
set -euo pipefail
exe="$1"
if ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null; then
  echo "match threat and death: skipped (Xvfb or xdotool is not installed)"
  exit 0
fi
size="${HF_SIZE:-720x1280}"
width="${size%x*}"
height="${size#*x}"
work="$(mktemp -d)"
source "$(dirname "$0")/lib/virtual_display.sh"
start_virtual_display "$size"
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

LIBGL_ALWAYS_SOFTWARE=1 "$exe" --data-dir "$work/data" --seed 11 --size "$size" > "$work/stdout.txt" 2> "$work/stderr.txt" &
game=$!
log="$work/data/hotfuse.log"  # the terminal gets warnings and errors only
fail() { echo "match threat and death: $*"; grep -E "SampleSceneManager|ThreatHud|StartWindow|ResultWindow" "$log" | tail -20; exit 1; }
seen() { grep -q "$1" "$log"; }
wait_for() {
  local pattern="$1" seconds="${2:-30}"
  for _ in $(seq $((seconds * 10))); do
    seen "$pattern" && return 0
    kill -0 "$game" 2> /dev/null || fail "the game quit while waiting for $pattern"
    sleep 0.1
  done
  fail "no \"$pattern\" after $seconds s"
}
shot() { [ -n "${HF_KEEP_SHOTS:-}" ] && import -window root -crop "${size}+0+0" "$HF_KEEP_SHOTS/$1-$size.png" || true; }
# Screen pixels of a point given in the 720 x 1280 layout, for the window's size: the canvas
# scales by the geometric mean of the two ratios and Play keeps its place from the bottom-left.
scale="$(python3 -c "print(($width / 720 * $height / 1280) ** 0.5)")"
x() { python3 -c "print(int($1 * $scale))"; }
from_bottom() { python3 -c "print(int($height - (1280 - $1) * $scale))"; }
y() { python3 -c "print(int($1 * $height / 1280))"; }

wait_for "UiManager: OpenWindow MainMenuWindow"
sleep 1
# A slow first frame may miss the first tap: tap again until the match begins.
for _ in 1 2 3; do
  xdotool mousemove "$(x 450)" "$(from_bottom 1085)"; sleep 0.15; xdotool click 1
  xdotool mousemove "$((width - 20))" 20    # out of the way: no input from here on
  for _ in $(seq 100); do seen "OpenWindow WaitingPlayersWindow" && break; sleep 0.1; done
  seen "OpenWindow WaitingPlayersWindow" && break
done
wait_for "UiManager: OpenWindow StartWindow" 90
shot 1-countdown
wait_for "SampleSceneManager: the characters are released" 40
# The banner closes with the release, never after it.
order="$(grep -n -E "CloseWindow StartWindow|the characters are released" "$log" | head -2 | cut -d: -f3-)"
[ "$(echo "$order" | head -1)" = " CloseWindow StartWindow" ] || fail "the banner outlived the release: $order"
sleep 0.6
shot 2-running

# Stand still while the bots play; the player gets the bomb or is left alone.
for _ in $(seq 300); do
  seen "the player died" && break
  seen "ThreatHud: the bomb came to the player" && { seen "ThreatHud: pointer at the carrier" || [ "$size" != 720x1280 ]; } && break
  kill -0 "$game" 2> /dev/null || fail "the game quit during the match"
  sleep 0.1
done
# The portrait view shows only part of the arena: a carrier goes off screen there.
if [ "$size" = 720x1280 ]; then
  seen "ThreatHud: pointer at the carrier" || fail "no pointer came up for a carrier off screen"
fi
if ! seen "the player died"; then
  # Run off the near edge of the arena: hold the finger down and drag toward the bottom.
  xdotool mousemove "$((width / 2))" "$(y 800)" mousedown 1
  for step in $(seq 10); do xdotool mousemove "$((width / 2))" "$(y $((800 + step * 30)))"; sleep 0.05; done
  wait_for "the player died" 20
  xdotool mouseup 1
fi
sleep 0.4
shot 3-death-beat
seen "UiManager: OpenWindow ResultWindow" && fail "the result opened with the death, without a beat"
wait_for "SampleSceneManager: the result opens" 10
sleep 1
shot 4-result
python3 - "$log" << 'PY'
import re, sys
line = [l for l in open(sys.argv[1]) if "SampleSceneManager: the result opens" in l][-1]
m = re.search(r"opens ([\d.]+) s after the death; camera at height (-?[\d.]+), looking down (-?[\d.]+)", line)
assert m, line
beat, height, down = map(float, m.groups())
print(f"beat {beat:.2f} s, camera height {height:.1f}, looking down {down:.2f}")
assert 1.0 <= beat <= 2.5, ("the death has no beat", beat)
assert height > 2 and down > 0.3, ("the view behind the result is not above the arena", height, down)
PY
if seen "ThreatHud: the bomb came to the player"; then echo "bomb cue: seen"; else echo "bomb cue: the bots never passed the bomb to the player"; fi
echo "match threat and death: ok"
