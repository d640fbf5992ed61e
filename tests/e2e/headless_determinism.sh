#!/usr/bin/env bash
# The same seed plays the same matches however the runs fall on the clock: each seed runs three
# times side by side, started a fraction of a second apart (so each run begins at a different
# point of the wall clock's second), each with a fresh data dir, and every line must agree.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seeds=(7 19 104)
matches=(20 8 8)
for i in "${!seeds[@]}"; do
  for run in 0 1 2; do
    (sleep "0.$((run * 31))"
     "$exe" --headless --matches "${matches[$i]}" --seed "${seeds[$i]}" --data-dir "$work/$i-$run" \
       > "$work/$i-$run.jsonl" 2> /dev/null || true) &
  done
done
wait

status=0
for i in "${!seeds[@]}"; do
  lines=$(wc -l < "$work/$i-0.jsonl")
  if [ "$lines" -ne "${matches[$i]}" ]; then
    echo "seed ${seeds[$i]}: $lines match lines, wanted ${matches[$i]}"; status=1
  fi
  for run in 1 2; do
    if ! cmp -s "$work/$i-0.jsonl" "$work/$i-$run.jsonl"; then
      echo "seed ${seeds[$i]}: run $run played differently from run 0:"
      diff "$work/$i-0.jsonl" "$work/$i-$run.jsonl" | head -n 4
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "headless determinism: ok"
exit "$status"
