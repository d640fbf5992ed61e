#!/usr/bin/env bash
# Every window class, the HUD and the result of a real match hold their layout on phone, tablet
# and landscape screens: the game writes its laid-out UI rectangles (--dump-layout, --live-layout)
# and lib/layout_check.py compares each control with the screen, the safe area and its
# neighbours. The driven part plays one match per size with real X input, finding the controls
# from the live rectangles: one tap on Play right after typing a name must start the match, and
# a finger still down when the result opens must leave no joystick under it, and the names over
# the characters behind the result's panels must not show through them (lib/covered_labels.py,
# on a screenshot of the frame the rectangles describe). Screenshots and rectangles are kept when
# HF_KEEP_SHOTS names a folder.
set -euo pipefail
exe="$1"
if ! command -v Xvfb > /dev/null || ! command -v xdotool > /dev/null; then
  echo "window layouts: skipped (Xvfb or xdotool is not installed)"
  exit 0
fi
command -v python3 > /dev/null || { echo "window layouts: python3 is missing"; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/lib/layout_check.py"
work="$(mktemp -d)"
source "$here/lib/virtual_display.sh"
start_virtual_display 1280x2400
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
keep() { [ -n "${HF_KEEP_SHOTS:-}" ] && cp "$@" "$HF_KEEP_SHOTS/" || true; }
export LIBGL_ALWAYS_SOFTWARE=1

# Sizes, with the insets of a notched phone and of a landscape one on top of the plain ones.
sizes=(720x1280 720x1560 1080x2400 1080x1440 1280x720 720x1560@130,0,60,0 1280x720@0,80,40,80)
windows=()
for template in "$here"/../../assets/Prefabs/Windows/*.json; do
  name="$(basename "$template" .json)"
  [ "$name" = WindowsShield ] || windows+=("$name")
done

# A player a few matches in: both booster offers showing and a two-digit level.
"$exe" --data-dir "$work/seed" --window MainMenuWindow --dump-layout "$work/seed.json" --after 0.5 \
  > /dev/null 2> "$work/seed.log" || { echo "window layouts: the seed run failed"; cat "$work/seed.log"; exit 1; }
python3 - "$work/seed/prefs.json" << 'PY'
import json, sys
prefs = json.load(open(sys.argv[1]))
god = json.loads(prefs["god"]) if isinstance(prefs["god"], str) else prefs["god"]
god["_attemptsCount"], god["_currentLevelIndex"] = 2, 11
prefs["god"] = json.dumps(god)
json.dump(prefs, open(sys.argv[1], "w"))
PY

options() {  # size[@insets] -> the game's options
  local size="${1%@*}"
  echo "--size $size"
  [ "$1" != "$size" ] && echo "--safe-insets ${1#*@}"
  return 0
}
tag() { echo "$1" | tr '@,' '_-'; }

# Each window alone over the arena, four at a time.
failures=0
one_window() {
  local w="$1" size="$2" t
  t="$w-$(tag "$size")"
  cp -r "$work/seed" "$work/data-$t"
  rm -f "$work/data-$t"/hotfuse.log*  # the seed run's lines must not answer for this run
  # shellcheck disable=SC2046
  if ! "$exe" --data-dir "$work/data-$t" --window "$w" $(options "$size") --after 2.5 \
      --dump-layout "$work/$t.json" --screenshot "$work/$t.png" > /dev/null 2> "$work/$t.log"; then
    echo "$t: the game failed"; tail -5 "$work/$t.log"; return 1
  fi
  grep -q "OpenWindow $w" "$work/data-$t/hotfuse.log" || { echo "$t: the window did not open"; return 1; }
  if grep -E "^\[error\]" "$work/data-$t/hotfuse.log"; then echo "$t: errors logged"; return 1; fi
  keep "$work/$t.json" "$work/$t.png"
  python3 "$check" "$work/$t.json" "$t"
}
jobs_running=()
for size in "${sizes[@]}"; do
  for w in "${windows[@]}"; do
    one_window "$w" "$size" > "$work/out-$w-$(tag "$size").txt" 2>&1 &
    jobs_running+=($!)
    if [ "${#jobs_running[@]}" -ge 4 ]; then
      wait "${jobs_running[0]}" || failures=$((failures + 1))
      jobs_running=("${jobs_running[@]:1}")
    fi
  done
done
for j in "${jobs_running[@]}"; do wait "$j" || failures=$((failures + 1)); done
cat "$work"/out-*.txt

# One match per size, driven by real X input at the positions the live rectangles give.
live="$work/live.json"
log=""
fail() { echo "window layouts: $*"; [ -n "$log" ] && tail -20 "$log"; exit 1; }
wait_log() {  # pattern count seconds
  for _ in $(seq $(($3 * 10))); do
    [ "$(grep -c "$1" "$log" || true)" -ge "$2" ] && return 0
    kill -0 "$game" 2> /dev/null || fail "the game quit while waiting for $1"
    sleep 0.1
  done
  fail "no \"$1\" after $3 s"
}
centre() {  # the centre of the first visible element whose path ends in $1
  python3 - "$live" "$1" << 'PY'
import json, sys
for e in json.load(open(sys.argv[1]))["elements"]:
    if e["path"].endswith(sys.argv[2]):
        x, y, w, h = e["rect"]
        print(int(x + w / 2), int(y + h / 2))
        break
else:
    sys.exit("no " + sys.argv[2] + " on the screen")
PY
}
fresh_live() {  # waits for the next rewrite of the live rectangles
  rm -f "$live"
  for _ in $(seq 50); do [ -s "$live" ] && return 0; sleep 0.1; done
  fail "no live layout"
}
click_on() {
  local x y
  read -r x y < <(centre "$1") || fail "no $1"
  xdotool mousemove "$x" "$y"
  sleep 0.15
  xdotool click 1
}

covered=0
for size in 720x1280 720x1560 1080x2400 1080x1440 1280x720; do
  t="match-$size"
  rm -rf "$work/data-$t"
  cp -r "$work/seed" "$work/data-$t"
  rm -f "$work/data-$t"/hotfuse.log*  # the seed run's lines must not answer this run's waits
  log="$work/data-$t/hotfuse.log"  # the terminal gets warnings and errors only
  # An interstitial can come mid-match on this veteran record; nobody here taps its close button.
  "$exe" --data-dir "$work/data-$t" --seed 7 --size "$size" --live-layout "$live" --ads-auto-close yes > /dev/null 2> "$work/$t.err" &
  game=$!
  wait_log "UiManager: OpenWindow MainMenuWindow" 1 30
  sleep 1
  fresh_live
  cp "$live" "$work/menu-$size.json"
  click_on "/UserNameInputField"
  sleep 0.3
  xdotool type --delay 60 "Zoe"
  sleep 0.3
  click_on "/ContinueButton"       # one tap, the name field still focused
  # Play closes the menu at once.
  for _ in $(seq 30); do grep -q "CloseWindow MainMenuWindow" "$log" && break; sleep 0.1; done
  grep -q "CloseWindow MainMenuWindow" "$log" || fail "$size: the tap on Play after typing the name was lost"
  # The finger goes down in the lower half and stays down, steering in a circle.
  read -r cx cy < <(python3 -c "w,h='$size'.split('x'); print(int(w)//2, int(h)*7//10)")
  xdotool mousemove "$cx" "$cy" mousedown 1
  decided=0
  hud=0
  for step in $(seq 1500); do
    # Circling keeps the player in play; a match that runs long (a loaded machine) ends with a run
    # straight off the arena, the finger still down.
    python3 -c "import math; a=math.radians(90 if $step > 600 else $step*7%360); print(int($cx+100*math.cos(a)), int($cy+100*math.sin(a)))" |
      { read -r x y; xdotool mousemove "$x" "$y"; }
    # The HUD in the countdown, the finger down (the player cannot be out yet).
    [ "$hud" -eq 0 ] && grep -q "OpenWindow StartWindow" "$log" && hud=$((step + 3))
    if [ "$step" -eq "$hud" ]; then
      fresh_live
      cp "$live" "$work/$t-hud.json"
      python3 - "$work/$t-hud.json" << 'PY' || fail "$size: no joystick while steering"
import json, sys
assert any("JoystickControl" in e["path"] for e in json.load(open(sys.argv[1]))["elements"])
PY
      import -window root -crop "${size}+0+0" "$work/$t-hud.png" 2> /dev/null || true
    fi
    grep -q "UiManager: OpenWindow ResultWindow" "$log" && { decided=1; break; }
    kill -0 "$game" 2> /dev/null || fail "$size: the game quit during the match"
    sleep 0.1
  done
  [ "$decided" -eq 1 ] || fail "$size: the match was not decided"
  [ -s "$work/$t-hud.json" ] || fail "$size: the match was decided before its HUD was looked at"
  sleep 1.5                          # the result fades in; the finger is still down
  touch "$live.want"                 # a screenshot with the rectangles of its frame
  for _ in $(seq 50); do [ -e "$live.want" ] || break; sleep 0.1; done
  [ -e "$live.want" ] && fail "$size: no screenshot of the result"
  mv "$live.shot.json" "$work/$t-result.json"
  mv "$live.shot.png" "$work/$t-result.png"
  # The names of the characters behind the result's panels must not show through them.
  python3 "$here/lib/covered_labels.py" "$work/$t-result.json" "$work/$t-result.png" "$t" > "$work/$t-names.txt" ||
    failures=$((failures + 1))
  cat "$work/$t-names.txt"
  covered=$((covered + $(sed -n 's/.*: \([0-9]*\) covered names looked at/\1/p' "$work/$t-names.txt")))
  xdotool mouseup 1
  python3 - "$work/$t-result.json" << 'PY' || fail "$size: the joystick stays drawn under the result"
import json, sys
left = [e["path"] for e in json.load(open(sys.argv[1]))["elements"] if "JoystickControl" in e["path"]]
assert not left, left
PY
  kill "$game" 2> /dev/null || true
  wait "$game" 2> /dev/null || true
  game=""
  if grep -E "^\[error\]" "$work/data-$t/hotfuse.log"; then fail "$size: errors logged"; fi
  keep "$work/menu-$size.json" "$work/$t-hud.json" "$work/$t-result.json"
  keep "$work/$t-hud.png" "$work/$t-result.png"
  # The joystick floats under the finger wherever it is: only the rest of the HUD is checked.
  for part in hud result; do
    python3 "$check" "$work/$t-$part.json" "$t-$part" JoystickControl || failures=$((failures + 1))
  done
done

[ "$covered" -gt 0 ] || { echo "window layouts: no name was behind a result panel in any match"; exit 1; }
[ "$failures" -eq 0 ] || { echo "window layouts: $failures layouts with faults"; exit 1; }
echo "window layouts: ok (${#windows[@]} windows at ${#sizes[@]} sizes, a match at 5 sizes)"
