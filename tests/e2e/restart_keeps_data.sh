#!/usr/bin/env bash
# Two headless runs on one data dir: the first creates the player record, the second loads it
# (with a change made on disk in between) instead of creating a new one.
set -euo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

first="$("$exe" --headless --seconds 1 --data-dir "$data" 2> /dev/null | tail -n 1)"

# What a player earned between runs, written the way the game stores it.
python3 - "$data/prefs.json" "$first" <<'PY'
import json, sys
path, first = sys.argv[1], json.loads(sys.argv[2])
store = json.load(open(path))
god = json.loads(store["god"])
assert god == first["player"], (god, first["player"])
# A first start grants the first-start bundles and books them.
opened = {c["Ident"]: c["Count"] for c in json.loads(store["chests"])["_chests"]}
assert opened and all(n == 1 for n in opened.values()), opened
assert any(i["Ident"] == "Coins" and i["Amount"] > 0 for i in god["_items"]), god
assert god["_registrationTime"] > 0, god
god["_name"] = "Tester"
god["_items"].append({"Type": 0, "Ident": "e2e_coins", "Amount": 77})
store["god"] = json.dumps(god)
json.dump(store, open(path, "w"))
PY

sleep 1.1  # a first initialisation now would stamp a later registration time
second="$("$exe" --headless --seconds 1 --data-dir "$data" 2> /dev/null | tail -n 1)"
python3 - "$first" "$second" "$data/prefs.json" <<'PY'
import json, sys
first, second = json.loads(sys.argv[1])["player"], json.loads(sys.argv[2])["player"]
assert second["_name"] == "Tester", second
assert {"Type": 0, "Ident": "e2e_coins", "Amount": 77} in second["_items"], second
assert second["_registrationTime"] == first["_registrationTime"], (first, second)
store = json.load(open(sys.argv[3]))
assert json.loads(store["god"]) == second, "the second run's record reached the disk"
coins = lambda god: sum(i["Amount"] for i in god["_items"] if i["Ident"] == "Coins")
assert coins(second) == coins(first), "first-start bundles were granted again"
assert all(c["Count"] == 1 for c in json.loads(store["chests"])["_chests"]), store["chests"]
assert not [k for k in store if ".corrupt-" in k], store.keys()
PY
if grep -E "^\[error\]" "$data/hotfuse.log"; then echo "errors logged"; exit 1; fi
echo "restart keeps data: ok"
