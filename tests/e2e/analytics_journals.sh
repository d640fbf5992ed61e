#!/usr/bin/env bash
# Two headless runs on one data dir: every service call is one JSON line in its service's file;
# the first start reports the new player's registration, the second does not; the attribution
# key never appears in full.
set -euo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

"$exe" --headless --seconds 1 --data-dir "$data" > /dev/null 2>&1
"$exe" --headless --seconds 1 --data-dir "$data" > /dev/null 2>&1

python3 - "$data/analytics" "$HF_SOURCE_DIR/assets/StaticData.json" <<'PY'
import json, os, sys
folder, static = sys.argv[1], json.load(open(sys.argv[2]))
key = static["AnalyticsParams"]["Appsflyer"]["DevKey"]
lines = {}
for service in ("app_events", "attribution"):
    path = os.path.join(folder, service + ".jsonl")
    text = open(path, encoding="utf-8").read()
    assert text.endswith("\n"), path
    lines[service] = [json.loads(line) for line in text.splitlines()]
    for line in lines[service]:
        assert list(line) == ["time", "service", "call", "name", "parameters"], line
        assert line["service"] == service and isinstance(line["parameters"], dict), line
    if key:
        assert key not in text, "the developer key is written in full"

calls = [(l["call"], l["name"]) for l in lines["app_events"]]
registrations = calls.count(("log_app_event", "fb_mobile_complete_registration"))
assert registrations == 1, calls
assert calls.count(("init", None)) == 2 and calls.count(("activate_app", None)) >= 2, calls
# The registration comes from the first run, after its SDK was ready.
first_run = calls[: calls.index(("init", None), 1)]
assert ("log_app_event", "fb_mobile_complete_registration") in first_run, calls
assert first_run.index(("activate_app", None)) < first_run.index(("log_app_event", "fb_mobile_complete_registration"))
attribution = [l["call"] for l in lines["attribution"]]
assert attribution == ["init", "start", "init", "start"], attribution
PY
echo "analytics journals: ok"
