#!/usr/bin/env bash
# Headless memory over many matches: the game plays N whole matches with the levels in turn and
# this samples its resident set every half second. Reports the peak (the kernel's high-water
# mark), the resident set over the first and the last tenth of the run, and the growth between
# them. Targets: peak <= 40 MB, growth about nothing (flat across the levels).
# Usage: bench/memory.sh [path/to/hotfuse] [matches]      (default build/hotfuse, 200)
set -euo pipefail
exe="${1:-build/hotfuse}"
matches="${2:-200}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

ALSOFT_DRIVERS=null "$exe" --headless --matches "$matches" --seed 3 --levels-in-turn --data-dir "$work/data" \
  > "$work/matches.jsonl" 2> /dev/null &
pid=$!
peak=0
while kill -0 "$pid" 2> /dev/null; do
  if status="$(cat "/proc/$pid/status" 2> /dev/null)"; then
    rss=$(awk '/^VmRSS:/ {print $2}' <<< "$status")
    hwm=$(awk '/^VmHWM:/ {print $2}' <<< "$status")
    [ -n "$rss" ] && echo "$rss" >> "$work/rss.txt"
    [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
  fi
  sleep 0.5
done
wait "$pid" || { echo "memory: the run failed"; exit 1; }

python3 - "$work/rss.txt" "$peak" "$(wc -l < "$work/matches.jsonl")" <<'PY'
import sys
rss = [int(line) / 1024 for line in open(sys.argv[1]) if line.strip()]
peak, matches = int(sys.argv[2]) / 1024, int(sys.argv[3])
if len(rss) < 10:
    sys.exit("memory: the run was too short to sample")
tenth = max(1, len(rss) // 10)
first, last = max(rss[:tenth]), max(rss[-tenth:])
print("headless memory over %d matches, levels in turn: peak RSS %.1f MB" % (matches, peak))
print("RSS first tenth %.1f MB, last tenth %.1f MB, growth %.1f MB" % (first, last, last - first))
PY
