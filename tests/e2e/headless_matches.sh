#!/usr/bin/env bash
# Twenty whole matches back to back, one per level: each ends with a single winner, every one has
# bomb passes and explosions, bots are rarely stuck, and the same seed replays the same matches.
set -euo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$exe" --headless --matches 20 --seed 7 --levels-in-turn --data-dir "$data/a" > "$data/a.jsonl" 2> "$data/a.err" ||
  { echo "matches: exit $? (a match was left undecided)"; tail -n 5 "$data/a.err"; exit 1; }
"$exe" --headless --matches 3 --seed 7 --levels-in-turn --data-dir "$data/b" > "$data/b.jsonl" 2> /dev/null

python3 - "$data/a.jsonl" "$data/b.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
assert len(lines) == 20, f"{len(lines)} match lines"
levels = {m["level"] for m in lines}
assert len(levels) == 20, f"levels played: {sorted(levels)}"
for m in lines:
    assert m["decided"] and m["winner"], m
    assert m["explosions"] >= 1 and m["bomb_passes"] >= 1, m
    assert m["nav_rebuilds"] >= 1 + (m["cells_destroyed"] > 0), m
    assert 0 <= m["player_place"] <= 9, m
stuck = sum(m["bot_stuck_seconds"] for m in lines) / max(1.0, sum(m["bot_seconds"] for m in lines))
assert stuck < 0.05, f"bots stuck {stuck:.1%} of bot-seconds"
replay = [json.loads(l) for l in open(sys.argv[2])]
assert replay == lines[:3], "the same seed played differently"
PY
echo "headless matches: ok"
