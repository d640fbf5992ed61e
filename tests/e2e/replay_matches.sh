#!/usr/bin/env bash
# Recorded matches play again exactly: headless runs record every match, and each replay prints
# the very line its match printed, including the digest of every character's position at every
# physics step. Between them the runs hold a win and a loss for the player, a fall, a booster
# pickup and matches that followed an interstitial ad. A damaged replay is refused.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# seed, matches
runs=("7 4" "31 3")
for run in "${runs[@]}"; do
  read -r seed matches <<< "$run"
  "$exe" --headless --matches "$matches" --seed "$seed" --data-dir "$work/data-$seed" --record "$work/rec-$seed" \
    > "$work/live-$seed.jsonl" 2> /dev/null || { echo "seed $seed: the live run failed"; exit 1; }
  [ "$(ls "$work/rec-$seed" | wc -l)" -eq "$matches" ] || { echo "seed $seed: not one replay per match"; exit 1; }
  : > "$work/replayed-$seed.jsonl"
  for file in "$work/rec-$seed"/*.hfreplay; do
    "$exe" --headless --replay "$file" >> "$work/replayed-$seed.jsonl" 2> /dev/null ||
      { echo "seed $seed: replaying $(basename "$file") failed"; exit 1; }
  done
  if ! cmp -s "$work/live-$seed.jsonl" "$work/replayed-$seed.jsonl"; then
    echo "seed $seed: a replay played differently:"
    diff "$work/live-$seed.jsonl" "$work/replayed-$seed.jsonl" | head -n 4
    exit 1
  fi
done

cat "$work"/live-*.jsonl > "$work/all.jsonl"
interstitials=$(cat "$work"/data-*/analytics/app_events.jsonl | grep -c '"video_ads_watch"' || true)
python3 - "$work/all.jsonl" "$interstitials" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
need = {
    "a win": any(m["player_place"] == 0 for m in lines),
    "the player's death": any(m["player_place"] > 0 for m in lines),
    "a fall": any(m["deaths_by_falling"] > 0 for m in lines),
    "a booster pickup": any(m["booster_pickups"] > 0 for m in lines),
    "an interstitial before a match": int(sys.argv[2]) > 0,
}
missing = [k for k, ok in need.items() if not ok]
assert not missing, f"the recorded matches lack {missing}"
PY

# The kept replays in the data dir are the same files; a damaged copy is refused, saying why.
cmp -s "$work/rec-7/match-000001.hfreplay" "$work/data-7/replays/match-000001.hfreplay" ||
  { echo "the data dir's replay differs from the recorded one"; exit 1; }
cp "$work/rec-7/match-000002.hfreplay" "$work/damaged.hfreplay"
printf '\x00\x00\x00\x00' | dd of="$work/damaged.hfreplay" bs=1 seek=40 conv=notrunc status=none
if "$exe" --headless --replay "$work/damaged.hfreplay" > /dev/null 2> "$work/damaged.err"; then
  echo "a damaged replay was played"; exit 1
fi
grep -q "cannot play the replay .*damaged" "$work/damaged.err" || { echo "no reason given:"; cat "$work/damaged.err"; exit 1; }
echo "replay matches: ok"
