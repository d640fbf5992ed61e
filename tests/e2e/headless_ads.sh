#!/usr/bin/env bash
# Headless matches with the house-ad network: every match reports its start and its finish, and
# every interstitial shown between matches reports available, started and watched in that order
# for "pre_level"; a network that never fills reports "not_available" instead, and one whose ads
# never reach the screen reports no ad watched; either way the run plays every match. An ad SDK
# that never finishes starting keeps the game in the start-up scene for at most 10 s.
set -euo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

check() {
  python3 - "$1/analytics/mobile_analytics.jsonl" "$2" "$3" <<'PY'
import json, sys
path, matches, fill = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "fill"
events = []
for line in open(path, encoding="utf-8"):
    j = json.loads(line)
    if j["call"] == "report_event":
        events.append((j["name"], j["parameters"]))
names = [n for n, _ in events]
assert names.count("level_start") == matches and names.count("level_finish") == matches, names
ads = [(n, p["result"]) for n, p in events if p.get("ad_type") == "interstitial"]
assert all(p["placement"] in ("pre_level", "level") for n, p in events if p.get("ad_type") == "interstitial"), events
if sys.argv[3] == "nodisplay":
    assert ("video_ads_started", "start") in ads and ("video_ads_watch", "watched") not in ads, ads
elif fill:
    shown = [i for i, a in enumerate(ads) if a == ("video_ads_available", "success")]
    assert shown, "no interstitial shown"
    for i in shown:
        assert ads[i + 1] == ("video_ads_started", "start") and ads[i + 2] == ("video_ads_watch", "watched"), ads
else:
    assert ads and all(a == ("video_ads_available", "not_available") for a in ads), ads
PY
}

"$exe" --headless --matches 4 --seed 3 --data-dir "$data/fill" > "$data/fill.out" 2>/dev/null
[ "$(grep -c '"decided":true' "$data/fill.out")" -eq 4 ]
check "$data/fill" 4 fill

"$exe" --headless --matches 4 --seed 3 --data-dir "$data/empty" --ads-fill 0 > "$data/empty.out" 2>/dev/null
[ "$(grep -c '"decided":true' "$data/empty.out")" -eq 4 ]
check "$data/empty" 4 empty

"$exe" --headless --matches 4 --seed 3 --data-dir "$data/fail" --ads-display-fail 1 > "$data/fail.out" 2>/dev/null
[ "$(grep -c '"decided":true' "$data/fail.out")" -eq 4 ]
check "$data/fail" 4 nodisplay
scene() { python3 -c "import json, sys; print(json.loads(sys.stdin.readline())['scene'])"; }
[ "$("$exe" --headless --seconds 8 --ads-init-delay 1000 --data-dir "$data/stuck" 2>/dev/null | scene)" = Preloader ]
[ "$("$exe" --headless --seconds 12 --ads-init-delay 1000 --data-dir "$data/stuck" 2>/dev/null | scene)" = SampleScene ]
echo "headless ads: ok"
