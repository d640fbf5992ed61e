#!/usr/bin/env bash
# Replay size per minute of play and replay speed headless. Plays N headless matches with
# --record, then reads each replay's frame count (60 frames a second) against its size, and times
# the replays played back headless one after another.
# Usage: bench/replay_size_speed.sh [path/to/hotfuse] [matches] [seed]   Target: <= 10 KB/min.
set -euo pipefail
exe="${1:-build/hotfuse}"
matches="${2:-20}"
seed="${3:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$exe" --headless --matches "$matches" --seed "$seed" --data-dir "$work/data" --record "$work/rec" > /dev/null 2>&1
start=$(date +%s%N)
for f in "$work/rec"/*.hfreplay; do "$exe" --headless --replay "$f" > /dev/null 2>&1; done
end=$(date +%s%N)

python3 - "$work/rec" "$(( (end - start) / 1000000 ))" <<'PY'
import json, os, struct, sys
folder, wall_ms = sys.argv[1], int(sys.argv[2])
sizes, minutes, steps_bytes = [], [], 0
for name in sorted(os.listdir(folder)):
    data = open(os.path.join(folder, name), "rb").read()
    header_len = struct.unpack_from("<I", data, 12)[0]
    header = json.loads(data[16:16 + header_len])
    input_len = struct.unpack_from("<I", data, 16 + header_len)[0]
    sizes.append(len(data))
    minutes.append(header["frames"] / 60 / 60)
    steps_bytes += input_len
total_kb, total_min = sum(sizes) / 1024, sum(minutes)
print(f"replays: {len(sizes)}, play recorded: {total_min:.2f} min, size: {total_kb:.1f} KB "
      f"(input {steps_bytes / 1024:.1f} KB, header {total_kb - steps_bytes / 1024:.1f} KB)")
print(f"replay size per minute of play: {total_kb / total_min:.2f} KB/min "
      f"(largest single match {max(s / 1024 / m for s, m in zip(sizes, minutes)):.2f} KB/min)")
print(f"replay speed headless: {len(sizes)} replays in {wall_ms / 1000:.2f} s wall, "
      f"{total_min * 60 / (wall_ms / 1000):.0f}x real time ({wall_ms / len(sizes):.0f} ms a replay, start-up included)")
PY
