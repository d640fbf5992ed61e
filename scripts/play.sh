#!/usr/bin/env bash
# Sets up, builds and starts the game: the window when a display is present, else the headless demo.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
ninja -C "$root/build" hotfuse
exec "$root/build/hotfuse" "$@"
