#!/usr/bin/env bash
# Cold start: milliseconds from process start to the first frame on screen, as the game logs it
# ("Window: first frame drawn N ms after start"), over repeated runs under one virtual X display.
# Also reports the wall time of each whole run (start, first frame, screenshot, exit).
# Usage: bench/cold_start.sh [path/to/hotfuse] [runs]      Target: median <= 300 ms.
set -euo pipefail
exe="${1:-build/hotfuse}"
runs="${2:-10}"
command -v xvfb-run > /dev/null || { echo "cold start: xvfb-run is not installed"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export EXE="$(realpath "$exe")" RUNS="$runs" WORK="$work"

LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 720x1280x24" bash -c '
  for i in $(seq 1 "$RUNS"); do
    start=$(date +%s%N)
    "$EXE" --screenshot "$WORK/shot.png" --after 0 --data-dir "$WORK/data" 2> "$WORK/err.txt" > /dev/null
    end=$(date +%s%N)
    ms=$(sed -n "s/.*first frame drawn \([0-9]*\) ms after start.*/\1/p" "$WORK/err.txt")
    echo "$ms $(( (end - start) / 1000000 ))"
  done' > "$work/results.txt"

python3 - "$work/results.txt" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1]) if line.strip()]
first = sorted(int(r[0]) for r in rows if len(r) == 2)
wall = sorted(int(r[1]) for r in rows if len(r) == 2)
if not first:
    sys.exit("cold start: no run reported its first frame")
print("cold start, first frame (ms): median %d  min %d  max %d  over %d runs"
      % (statistics.median(first), first[0], first[-1], len(first)))
print("whole run to exit (ms):       median %d  min %d  max %d" % (statistics.median(wall), wall[0], wall[-1]))
print("target: median <= 300 ms: %s" % ("met" if statistics.median(first) <= 300 else "NOT met"))
PY
