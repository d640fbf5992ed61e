#!/usr/bin/env bash
# Durability under kill -9: starts headless play on one data dir again and again, kills it at a
# random moment (during play and saves), and after every kill checks that the store still loads
# and that the player's progress never went back.
#   tools/kill_loop.sh HOTFUSE [KILLS]      default 300 kills
set -euo pipefail
exe="$1"
kills="${2:-300}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
checked=0 losses=0 last=-1
for i in $(seq 1 "$kills"); do
  "$exe" --headless --matches 1000 --seed "$i" --data-dir "$data" > /dev/null 2>&1 &
  pid=$!
  sleep "$(python3 -c "import random; print(random.uniform(0.05, 1.2))")"
  kill -9 "$pid" 2> /dev/null || true
  wait "$pid" 2> /dev/null || true
  [ -f "$data/prefs.json" ] || continue
  attempts="$(python3 - "$data/prefs.json" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))
assert isinstance(store, dict)
god = json.loads(store["god"])
json.loads(store["chests"])
print(god.get("_attemptsCount", 0))
PY
)" || { losses=$((losses + 1)); echo "kill $i: the store does not load"; continue; }
  checked=$((checked + 1))
  if [ "$attempts" -lt "$last" ]; then losses=$((losses + 1)); echo "kill $i: attempts went back $last -> $attempts"; fi
  last="$attempts"
  if ls "$data"/prefs.json.corrupt-* > /dev/null 2>&1; then losses=$((losses + 1)); echo "kill $i: a store was set aside"; rm -f "$data"/prefs.json.corrupt-*; fi
done
echo "kill loop: $kills kills, $checked records checked, $losses losses, last attempts count $last"
[ "$losses" -eq 0 ]
