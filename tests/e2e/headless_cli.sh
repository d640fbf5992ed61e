#!/usr/bin/env bash
# The headless front end: a bad flag is a usage error; a short run exits 0 with one summary line.
set -euo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

set +e
"$exe" --no-such-flag > /dev/null 2> "$data/usage.txt"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "bad flag: expected exit 2, got $status"; exit 1; }
grep -q "usage: hotfuse" "$data/usage.txt" || { echo "bad flag: no usage text"; exit 1; }
# Safe-area insets are four pixel counts; layout files need a name.
for bad in "--safe-insets 1,2,3" "--safe-insets 1,2,3,4,5" "--safe-insets 1,-2,3,4" "--safe-insets a,b,c,d" \
           "--dump-layout" "--live-layout"; do
  set +e
  # shellcheck disable=SC2086
  "$exe" --headless --frames 1 $bad > /dev/null 2>&1
  status=$?
  set -e
  [ "$status" -eq 2 ] || { echo "$bad: expected exit 2, got $status"; exit 1; }
done

out="$("$exe" --headless --seconds 5 --data-dir "$data/run" 2> "$data/stderr.txt")"
echo "$out" | tail -n 1 | python3 -c '
import json, sys
line = json.loads(sys.stdin.read())
assert line["mode"] == "headless", line
assert line["frames"] == 300, line
assert line["scene"] == "SampleScene", line
'
[ -f "$data/run/hotfuse.log" ] || { echo "no log file in the data dir"; exit 1; }
if grep -E "^\[error\]" "$data/run/hotfuse.log"; then echo "errors logged"; exit 1; fi
# Without a display the plain command is the demo: the autopilot plays whole matches.
demo="$(env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --data-dir "$data/demo" 2> /dev/null)"
echo "$demo" | python3 -c '
import json, sys
lines = [json.loads(l) for l in sys.stdin.read().splitlines() if l.strip()]
assert len(lines) == 3, lines
assert all(l["decided"] and l["survivors"] == 1 for l in lines), lines
'
# Searches: frames of another length, a wait in the menu, and a player who never moves. Standing
# still on a level of the list, the player is never out before the first explosion.
for bad in "--frame-seconds 0" "--frame-seconds 0.5" "--menu-seconds -1" "--frame-jitter -0.1" "--frame-jitter 1.5"; do
  set +e
  # shellcheck disable=SC2086
  "$exe" --headless $bad > /dev/null 2>&1
  status=$?
  set -e
  [ "$status" -eq 2 ] || { echo "$bad: expected exit 2, got $status"; exit 1; }
done
still="$("$exe" --headless --no-autopilot --frame-seconds 0.05 --menu-seconds 2 --matches 20 --seed 41 --levels-in-turn \
         --data-dir "$data/still" 2> /dev/null)"
# Frames of uneven length, as a loaded machine's window has them: drawn from the seed, so a run
# found in a search plays again the same.
jittered() {
  "$exe" --headless --no-autopilot --frame-jitter 0.4 --matches 20 --seed 43 --levels-in-turn --data-dir "$data/$1" 2> /dev/null
}
uneven="$(jittered uneven1)"
[ "$uneven" = "$(jittered uneven2)" ] || { echo "a jittered run does not repeat from its seed"; exit 1; }
printf '%s\n%s\n' "$still" "$uneven" | python3 -c '
import json, sys
lines = [json.loads(l) for l in sys.stdin.read().splitlines() if l.strip()]
assert len(lines) == 40, len(lines)
early = [l for l in lines if l["player_died_after"] >= 0 and l["explosions_before_player_died"] == 0]
assert not early, early
assert all(l["decided"] for l in lines), lines
# Every death names its cause; a fall from the floor to the dead line takes over 1.4 s in the air.
for l in lines:
    assert (l["player_death_cause"] != "") == (l["player_died_after"] >= 0), l
    if l["player_death_cause"] == "fell":
        assert l["player_airborne"] >= 1.4, l
'
echo "headless cli: ok"
