#!/usr/bin/env bash
# Sets up, builds and serves the browser version: prints http://127.0.0.1:PORT/ and serves until
# stopped. PORT from HF_WEB_PORT (default 8080; 0 picks a free one).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" --web
"$root/scripts/web/build.sh"
exec python3 "$root/scripts/web/serve.py" "${HF_WEB_BUILD_DIR:-$root/build-web}/site" --port "${HF_WEB_PORT:-8080}"
