#!/usr/bin/env bash
# Headless simulation speed of the wasm build under node against the native build, same seed and
# the same runner (--headless --matches N --levels-in-turn): wall times, their ratio, and whether
# the per-match JSON lines agree (a first differing line is shown).
# Usage: bench/web/sim_speed.sh [MATCHES] [SEED]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
matches="${1:-20}" seed="${2:-7}"
native="${HF_BUILD_DIR:-$root/build}/hotfuse"
wasm="${HF_WEB_BUILD_DIR:-$root/build-web}/hotfuse_node.js"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# emscripten 3.1.6 loads its wasm through fetch when node has one, which wants URLs, not paths.
node_flags=(--no-experimental-fetch)
[ "$(node -p 'process.versions.node.split(".")[0]')" -lt 20 ] && node_flags+=(--experimental-wasm-return-call)
run() {  # name command...
  local name="$1"; shift
  local t0 t1
  t0=$(date +%s.%N)
  "$@" --headless --matches "$matches" --seed "$seed" --levels-in-turn --data-dir "$work/$name-data" \
    > "$work/$name.out" 2> "$work/$name.err"
  t1=$(date +%s.%N)
  grep '^{' "$work/$name.out" > "$work/$name.jsonl" || true
  echo "$t1 - $t0" | bc -l
}
tn=$(run native "$native")
tw=$(run wasm node "${node_flags[@]}" "$wasm")
printf 'native_seconds %.2f  wasm_node_seconds %.2f  wasm_over_native %.2f  (%d matches, seed %s)\n' \
  "$tn" "$tw" "$(echo "$tw / $tn" | bc -l)" "$matches" "$seed"
same=$(paste -d '\n' "$work/native.jsonl" "$work/wasm.jsonl" | awk 'NR%2{a=$0;next} a==$0{n++} END{print n+0}')
echo "match_lines_equal $same of $(wc -l < "$work/native.jsonl") (wasm printed $(wc -l < "$work/wasm.jsonl"))"
first=$(diff <(cat "$work/native.jsonl") <(cat "$work/wasm.jsonl") | head -4 || true)
[ -n "$first" ] && printf 'first difference:\n%s\n' "$first"
exit 0
