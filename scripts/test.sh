#!/usr/bin/env bash
# Sets up, builds (warnings are errors) and runs every test, the browser build's included.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${HF_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh" --web
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHF_WERROR=ON > /dev/null
ninja -C "$build"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
# The unit suites and a soak of whole matches under AddressSanitizer and UBSan.
HF_SANITIZE_BUILD_DIR="$build-sanitize" "$root/scripts/sanitize.sh" "${HF_SANITIZE_MATCHES:-300}"
# Each fuzzer for a short, fixed time; a finding fails the run.
HF_FUZZ_BUILD_DIR="$build-fuzz" "$root/scripts/fuzz.sh" "${HF_FUZZ_SECONDS:-10}"
# The browser build, played end to end in headless Chromium.
HF_WEB_BUILD_DIR="${HF_WEB_BUILD_DIR:-$build-web}" "$root/scripts/web/test.sh"
