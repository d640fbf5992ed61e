#!/usr/bin/env bash
# The windowed front end under a virtual X display: --screenshot writes a portrait PNG of the
# arena (gradient sky above, a lit chequered floor and characters in the middle) and exits 0.
set -euo pipefail
exe="$1"
if ! command -v xvfb-run > /dev/null; then
  echo "window screenshot: skipped (xvfb-run is not installed)"
  exit 0
fi
for tool in identify convert python3; do
  command -v "$tool" > /dev/null || { echo "window screenshot: $tool is missing"; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shot="$work/shot.png"
# Long enough for the start-up scene to hand over to the arena.
after="${HF_SCREENSHOT_AFTER:-3}"

set +e
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 720x1280x24" \
  "$exe" --screenshot "$shot" --after "$after" --data-dir "$work/data" > "$work/stdout.txt" 2> "$work/stderr.txt"
status=$?
set -e
if [ "$status" -ne 0 ]; then
  echo "window screenshot: exit $status"; cat "$work/stderr.txt"; exit 1
fi
[ -f "$shot" ] || { echo "window screenshot: no PNG written"; exit 1; }
grep -q "first frame drawn [0-9]* ms after start" "$work/stderr.txt" || { echo "no cold-start line"; exit 1; }
if grep -E "^\[error\]" "$work/data/hotfuse.log"; then echo "errors logged"; exit 1; fi

size="$(identify -format "%wx%h" "$shot")"
[ "$size" = "720x1280" ] || { echo "window screenshot: size $size, expected 720x1280"; exit 1; }

# Nearest-pixel samples on a 36 x 64 grid, checked in Python.
convert "$shot" -sample '36x64!' -depth 8 txt:- | python3 -c '
import re, sys
px = {}
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): \((\d+(?:\.\d+)?),(\d+(?:\.\d+)?),(\d+(?:\.\d+)?)", line)
    if m:
        x, y = int(m[1]), int(m[2])
        px[(x, y)] = tuple(round(float(v)) for v in m.groups()[2:5])
def row(y): return [px[(x, y)] for x in range(36)]
def sky_like(p): return p[2] > p[0] + 30 and p[2] >= p[1]
# Top rows: sky, one smooth colour across the row (between the coins and the settings button of
# the menu).
for y in range(0, 4):
    r = row(y)[13:29]
    assert all(sky_like(p) for p in r), ("top row %d is not sky" % y, r[:4])
    for c in range(3):
        spread = max(p[c] for p in r) - min(p[c] for p in r)
        assert spread <= 10, ("top row %d is not smooth" % y, spread)
# Lower band (the main-menu camera looks along the floor at the player): lit, non-sky colours
# with shading variety (floor, the player, the menu buttons).
middle = [px[(x, y)] for y in range(38, 62) for x in range(36)]
ground = [p for p in middle if not sky_like(p)]
assert len(ground) > len(middle) // 2, ("little but sky in the middle", len(ground), len(middle))
assert len(set(ground)) >= 12, ("flat middle: %d colours" % len(set(ground)))
warm = [p for p in ground if p[0] > p[2] + 20]
assert warm, "no lit floor colour in the middle"
'
# A shot that cannot be written is a failure, not a silent success.
set +e
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 720x1280x24" "$exe" --screenshot "$work/no/such/dir/shot.png" --after 0 \
  --data-dir "$work/data" > /dev/null 2> "$work/stderr2.txt"
status=$?
set -e
[ "$status" -eq 1 ] || { echo "unwritable screenshot: expected exit 1, got $status"; exit 1; }
grep -q "Image: cannot write" "$work/stderr2.txt" || { echo "unwritable screenshot: not reported"; exit 1; }
echo "window screenshot: ok"
