#!/usr/bin/env bash
# Builds the browser version and plays it end to end in headless Chromium with phone emulation
# (tests/web/play_page.mjs). Screenshots land in <web build dir>/e2e-shots.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${HF_WEB_BUILD_DIR:-$root/build-web}"
"$root/scripts/setup.sh" --web  # quick when all is there: puppeteer-core may still be missing
HF_WEB_BUILD_DIR="$build" "$root/scripts/web/build.sh"
rm -rf "$build/e2e-shots"
node "$root/tests/web/play_page.mjs" "$build/site" "$build/e2e-shots"
