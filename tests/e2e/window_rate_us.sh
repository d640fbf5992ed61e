#!/usr/bin/env bash
# The rate-us window in the real window under a virtual X display: a real click on the fourth
# star lights stars one to four and brings the rate button up; the shot must show exactly that.
set -euo pipefail
exe="$1"
if ! command -v xvfb-run > /dev/null || ! command -v xdotool > /dev/null; then
  echo "rate-us window: skipped (xvfb-run or xdotool is not installed)"
  exit 0
fi
for tool in convert python3 Xvfb; do
  command -v "$tool" > /dev/null || { echo "rate-us window: $tool is missing"; exit 1; }
done
work="$(mktemp -d)"
source "$(dirname "$0")/lib/virtual_display.sh"
start_virtual_display
trap 'kill "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT

shot="${HF_RATE_US_SHOT:-$work/rate_us.png}"
LIBGL_ALWAYS_SOFTWARE=1 "$exe" --window RateUsWindow --screenshot "$shot" --after 8 \
  --data-dir "$work/data" > "$work/stdout.txt" 2> "$work/stderr.txt" &
game=$!
for _ in $(seq 100); do grep -q "UiManager: OpenWindow RateUsWindow" "$work/data/hotfuse.log" && break; sleep 0.1; done
sleep 1
# The stars sit across the middle of the portrait screen, 104 px apart.
xdotool mousemove 464 640; sleep 0.15; xdotool click 1
set +e
wait "$game"
status=$?
set -e
[ "$status" -eq 0 ] || { echo "rate-us window: exit $status"; cat "$work/stderr.txt"; exit 1; }
grep -q "UiManager: OpenWindow RateUsWindow" "$work/data/hotfuse.log" || { echo "the rate-us window did not open"; exit 1; }
if grep -E "^\[error\]" "$work/data/hotfuse.log"; then echo "errors logged"; exit 1; fi

# Each star's centre pixel: lit ones are yellow, the fifth is the dim cream of the panel; the
# rate button's middle is green.
convert "$shot" -depth 8 txt:- | python3 -c '
import re, sys
px = {}
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): \((\d+(?:\.\d+)?),(\d+(?:\.\d+)?),(\d+(?:\.\d+)?)", line)
    if m:
        px[(int(m[1]), int(m[2]))] = tuple(round(float(v)) for v in m.groups()[2:5])
def yellow(p): return p[0] > 200 and p[1] > 150 and p[2] < 120
for i in range(1, 6):
    p = px[(360 + (i - 3) * 104, 645)]
    assert yellow(p) == (i <= 4), ("star %d" % i, p)
g = px[(240, 818)]
assert g[1] > g[0] + 40 and g[1] > g[2] + 40, ("no rate button", g)
'
echo "rate-us window: ok"
