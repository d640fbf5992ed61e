#!/usr/bin/env bash
# --frame-stats: at exit one JSON line on stderr with the frame time percentiles and the slowest
# frames split into phases; the match lines on stdout stay as they are.
set -euo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$exe" --headless --frames 600 --frame-stats --data-dir "$data/run" > "$data/out.txt" 2> "$data/err.txt"
python3 - "$data/out.txt" "$data/err.txt" <<'PY'
import json, sys
summary = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert summary["frames"] == 600, summary
lines = [json.loads(l) for l in open(sys.argv[2]) if l.startswith('{"frame_stats"')]
assert len(lines) == 1, "expected one frame_stats line"
s = lines[0]["frame_stats"]
assert s["frames"] == 600, s
assert 0 < s["median_ms"] <= s["p95_ms"] <= s["p99_ms"], s
slowest = s["slowest"]
assert 1 <= len(slowest) <= 5, slowest
assert [f["ms"] for f in slowest] == sorted((f["ms"] for f in slowest), reverse=True), slowest
for f in slowest:
    assert 1 <= f["frame"] <= 600, f
    parts = f["simulation_ms"] + f["ui_ms"] + f["render_ms"] + f["swap_ms"]
    assert abs(parts - f["ms"]) < 0.01, f
    assert f["swap_ms"] == 0 and f["render_ms"] == 0, "nothing is drawn headless"
assert s["p99_ms"] <= slowest[0]["ms"] * 1.01, s
PY
# Without the option nothing is printed.
"$exe" --headless --frames 60 --data-dir "$data/quiet" > /dev/null 2> "$data/quiet.txt"
if grep -q frame_stats "$data/quiet.txt"; then echo "frame stats printed without --frame-stats"; exit 1; fi
echo "frame stats: ok"
