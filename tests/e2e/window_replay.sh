#!/usr/bin/env bash
# A match recorded headless plays again in the window, drawn, with sounds and effects: the window
# prints the very line the headless match printed (positions digest included), and its GIF export
# holds frames of the match.
set -euo pipefail
exe="$1"
command -v Xvfb > /dev/null || { echo "window replay: skipped (Xvfb is not installed)"; exit 0; }
for tool in identify convert; do
  command -v "$tool" > /dev/null || { echo "window replay: $tool is missing"; exit 1; }
done
source "$(dirname "$0")/lib/virtual_display.sh"
work="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null; rm -rf "$work"' EXIT

"$exe" --headless --matches 1 --seed 7 --data-dir "$work/data" --record "$work/rec" > "$work/live.jsonl" 2> /dev/null
start_virtual_display
LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null "$exe" --replay "$work/rec/match-000001.hfreplay" --gif "$work/match.gif" \
  > "$work/window.jsonl" 2> "$work/window.err" || { echo "window replay: exit $?"; tail -n 5 "$work/window.err"; exit 1; }
if ! cmp -s "$work/live.jsonl" "$work/window.jsonl"; then
  echo "window replay: the window played another match:"
  diff "$work/live.jsonl" "$work/window.jsonl" | head -n 4
  exit 1
fi
frames=$(identify "$work/match.gif" | wc -l)
[ "$frames" -ge 12 ] || { echo "window replay: the GIF has $frames frames"; exit 1; }
# A frame of the match is a picture, not a blank: its colours spread.
convert "$work/match.gif[$((frames / 2))]" -coalesce "$work/frame.png"
spread=$(convert "$work/frame.png" -colorspace Gray -format '%[fx:standard_deviation]' info:)
python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) > 0.05 else 1)" "$spread" ||
  { echo "window replay: the GIF's middle frame is nearly flat ($spread)"; exit 1; }
echo "window replay: ok"
