#!/usr/bin/env bash
# Download size of the browser build: each file raw and gzip-compressed (-9), and the total.
# Usage: bench/web/size.sh [SITE_DIR]   (default build-web/site)
set -euo pipefail
site="${1:-$(cd "$(dirname "$0")/../.." && pwd)/build-web/site}"
total=0
for f in hotfuse.js hotfuse.wasm hotfuse.data index.html; do
  raw=$(stat -c %s "$site/$f")
  gz=$(gzip -9c "$site/$f" | wc -c)
  total=$((total + gz))
  printf '%-14s raw %9d  gzip %9d\n' "$f" "$raw" "$gz"
done
printf 'download_gzip_total_bytes %d (%.2f MB)\n' "$total" "$(echo "$total / 1000000" | bc -l)"
