#!/usr/bin/env bash
# Mid-match frame times of the browser build in headless Chromium (software WebGL, phone
# emulation 390x844 at DPR 3) next to the desktop build's drawn frame under llvmpipe, in one run.
# Also prints the page's load-to-first-frame times and its download size.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${HF_BUILD_DIR:-$root/build}"
site="${HF_WEB_BUILD_DIR:-$root/build-web}/site"
source "$root/tests/e2e/lib/virtual_display.sh"
start_virtual_display
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
echo "== desktop (llvmpipe, hidden window)"
LIBGL_ALWAYS_SOFTWARE=1 "$build/DrawnMatchFrameBench" 2>&1 | grep BM_
echo "== browser page (headless Chromium, SwiftShader WebGL 2)"
node "$root/bench/web/page_bench.mjs" "$site" "${1:-10}"
"$root/bench/web/size.sh" "$site" | tail -1
