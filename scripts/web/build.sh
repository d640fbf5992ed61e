#!/usr/bin/env bash
# Builds the browser version into $HF_WEB_BUILD_DIR (default build-web): the wasm libraries
# (cached, built once), the font subsets, the page and the node runner.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${HF_WEB_BUILD_DIR:-$root/build-web}"
jobs="${HF_WEB_JOBS:-$(nproc)}"
cache="${HF_WEB_CACHE:-$HOME/.cache/hotfuse-web}"
# emscripten's JS tools use Debian's node modules (node-acorn); a node from elsewhere does not
# look there by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
HF_WEB_JOBS="$jobs" "$root/scripts/web/deps.sh"
"$root/scripts/web/fonts.sh" "$build/fonts" >/dev/null 2>&1
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHF_WERROR=ON \
  -DHF_WEB_FONTS="$build/fonts" -DHF_WEB_SYSROOT="$cache/sysroot" >/dev/null
ninja -C "$build" -j "$jobs" hotfuse hotfuse_node "$@"
mkdir -p "$build/site"
cp "$root/app/web/page/index.html" "$build/site/"
for f in hotfuse.js hotfuse.wasm hotfuse.data; do cp "$build/$f" "$build/site/"; done
echo "web: page built in $build/site"
