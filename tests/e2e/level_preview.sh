#!/usr/bin/env bash
# The content preview under a virtual X display: two levels and the item showroom are drawn, the
# arena fills the middle of each level picture with lit colours and the sky stays in the corners.
set -euo pipefail
exe="$(dirname "$1")/level_preview"
if ! command -v xvfb-run > /dev/null; then
  echo "level preview: skipped (xvfb-run is not installed)"
  exit 0
fi
for tool in convert python3; do
  command -v "$tool" > /dev/null || { echo "level preview: $tool is missing"; exit 1; }
done
[ -x "$exe" ] || { echo "level preview: $exe is not built"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 640x640x24" \
  "$exe" --out "$work" --size 480x480 --level Level01 --level Level11 --showroom > "$work/stdout.txt" 2> "$work/stderr.txt" \
  || { echo "level preview: failed"; cat "$work/stderr.txt"; exit 1; }
if grep -E "^\[error\]" "$work/stderr.txt"; then echo "level preview: errors logged"; exit 1; fi

for shot in Level01 Level11 Showroom; do
  [ -f "$work/$shot.png" ] || { echo "level preview: no $shot.png"; exit 1; }
  convert "$work/$shot.png" -sample '24x24!' -depth 8 txt:- | python3 -c '
import re, sys
name = sys.argv[1]
px = {}
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): \((\d+(?:\.\d+)?),(\d+(?:\.\d+)?),(\d+(?:\.\d+)?)", line)
    if m:
        px[(int(m[1]), int(m[2]))] = tuple(round(float(v)) for v in m.groups()[2:5])
corner = px[(0, 0)]
middle = [px[(x, y)] for x in range(8, 16) for y in range(8, 16)]
unlike_sky = [p for p in middle if sum(abs(a - b) for a, b in zip(p, corner)) > 40]
assert len(unlike_sky) > len(middle) // 2, (name, "the middle looks like the sky", len(unlike_sky))
assert len(set(middle)) >= 6, (name, "flat middle", len(set(middle)))
assert max(max(p) for p in middle) > 120, (name, "dark middle")
' "$shot"
done
echo "level preview: ok"
