#!/usr/bin/env bash
# What an attacker or an unlucky user can leave for the game: numbers out of range on the command
# line, links and dirs planted in the data dir, files nested too deep, a damaged player record,
# broken designer data. Each is refused or repaired with a reason, never a crash or a false
# success; and a plain start keeps the terminal for warnings and errors.
set -euo pipefail
exe="$1"
root="${HF_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "hostile data: $*"; exit 1; }
run() { "$exe" --headless --seconds 2 --data-dir "$@"; }

# Numbers out of range: a usage error naming the range, before anything runs.
while read -r flag value; do
  set +e
  "$exe" --headless "$flag" "$value" --data-dir "$work/opts" > /dev/null 2> "$work/opt.err"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "$flag $value: exit $status, expected 2"
  grep -q -- "$flag takes .* from " "$work/opt.err" || fail "$flag $value: no range in: $(cat "$work/opt.err")"
done <<'CASES'
--matches 2147483647
--matches 0
--seconds inf
--seconds nan
--seconds 1e300
--frames -1
--after inf
--after 1e300
--size 100000x100000
--size 0x720
CASES

# A plain start: the record never reaches the terminal; the log file has the whole story.
run "$work/plain" > "$work/plain.out" 2> "$work/plain.err"
if grep -v -E '^\[(warning|error)\] ' "$work/plain.err"; then fail "the terminal got more than warnings and errors"; fi
grep -q "ServerManager.ForceSave" "$work/plain/hotfuse.log" || fail "the log file lacks the info lines"
if grep -q "ServerManager.Save god" "$work/plain/hotfuse.log"; then fail "a record dump at info level"; fi

# A link at the store's temp name must not redirect the save; a dir there must not block it.
mkdir -p "$work/link" "$work/dir/prefs.json.tmp"
echo "outside" > "$work/outside.txt"
ln -s "$work/outside.txt" "$work/link/prefs.json.tmp"
ln -s "$work/outside.txt" "$work/link/hotfuse.log"
run "$work/link" > /dev/null 2>&1 || fail "a run with planted links failed"
[ "$(cat "$work/outside.txt")" = outside ] || fail "a planted link redirected a write"
python3 -c 'import json,sys; json.load(open(sys.argv[1]))["god"]' "$work/link/prefs.json" || fail "no store saved beside the link"
run "$work/dir" > /dev/null 2>&1 || fail "a run with a dir at the temp name failed"
python3 -c 'import json,sys; json.load(open(sys.argv[1]))["god"]' "$work/dir/prefs.json" || fail "a dir at the temp name blocked the save"
mkdir -p "$work/gifs-link/analytics"
mkdir -p "$work/elsewhere"
rm -rf "$work/gifs-link/analytics"
ln -s "$work/elsewhere" "$work/gifs-link/analytics"
run "$work/gifs-link" > /dev/null 2>&1 || fail "a run with a linked analytics dir failed"
[ -z "$(ls "$work/elsewhere")" ] || fail "the analytics journals followed a linked dir"

# Valid JSON nested far too deep: set aside, the game starts; the store is written compact.
mkdir -p "$work/deep"
python3 -c 'import sys; d=200000; open(sys.argv[1],"w").write("{\"god\":" + "["*d + "]"*d + "}")' "$work/deep/prefs.json"
python3 -c 'import sys; d=200000; open(sys.argv[1],"w").write("{\"Seed\":" + "{\"a\":"*d + "1" + "}"*(d+1))' "$work/deep/ads.json"
run "$work/deep" > "$work/deep.out" 2> "$work/deep.err" || fail "deep files: exit $?"
ls "$work/deep"/prefs.json.corrupt-* > /dev/null || fail "the deep store was not set aside"
grep -q "nests deeper than" "$work/deep/hotfuse.log" || fail "no reason given for the deep files"
[ "$(wc -l < "$work/deep/prefs.json")" -eq 1 ] || fail "the store is not written compact"

# A damaged player record beside intact chests: a new player with the bundles, one registration.
run "$work/damaged" > /dev/null 2>&1
python3 - "$work/damaged/prefs.json" <<'PY'
import json, sys
store = json.load(open(sys.argv[1]))
store["god"] = store["god"][:40]
json.dump(store, open(sys.argv[1], "w"))
PY
run "$work/damaged" 2> /dev/null | tail -n 1 > "$work/damaged.out"
python3 - "$work/damaged.out" <<'PY'
import json, sys
player = json.load(open(sys.argv[1]))["player"]
assert any(i["Ident"] == "Coins" and i["Amount"] > 0 for i in player["_items"]), player
assert player["_skinResourceIdent"], player
PY
[ "$(grep -c complete_registration "$work/damaged/analytics/app_events.jsonl")" -eq 1 ] || fail "a second registration report"

# Broken designer data: the headless run fails with the reason instead of reporting matches.
while read -r name; do
  cp -r "$root/assets" "$work/assets-$name"
  case "$name" in
    truncated) head -c 500 "$root/assets/StaticData.json" > "$work/assets-$name/StaticData.json" ;;
    wrong-type) echo '[1, 2, 3]' > "$work/assets-$name/StaticData.json" ;;
    level-not-object) echo '[1, 2]' > "$work/assets-$name/Prefabs/Levels/Level01.json" ;;
  esac
  set +e
  HF_ASSETS_DIR="$work/assets-$name" "$exe" --headless --matches 2 --seed 1 --data-dir "$work/broken-$name" \
    > "$work/broken.out" 2> "$work/broken.err"
  status=$?
  set -e
  [ "$status" -ne 0 ] || fail "$name: exit 0"
  if grep -q '"decided":true' "$work/broken.out"; then fail "$name: a match reported decided"; fi
  grep -q "could not be set up" "$work/broken.err" || fail "$name: no reason on the terminal"
done <<'CASES'
truncated
wrong-type
level-not-object
CASES

# Consent applies on a first start: the autopilot answers it and the matches are played.
"$exe" --headless --matches 1 --seed 2 --ads-consent yes --data-dir "$work/consent" > "$work/consent.out" 2> /dev/null ||
  fail "a first start with consent did not play its match"
grep -q '"decided":true' "$work/consent.out" || fail "consent: no decided match"
echo "hostile data: ok"
