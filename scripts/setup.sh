#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again.
# With --web also what the browser build and its test need: emscripten, Chromium, node with
# npm and the pinned puppeteer-core (into a cache outside the repo).
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libtweeny-dev
  libglfw3-dev libepoxy-dev libgl1-mesa-dri libfreetype-dev libpng-dev
  fonts-dejavu-core fonts-wqy-microhei
  libbullet-dev librecast-dev libopenal-dev libgif-dev
  xvfb xauth xdotool imagemagick sox python3
)
if [ "$web" = 1 ]; then
  PACKAGES+=(emscripten chromium fonttools dpkg-dev)
  command -v node >/dev/null || PACKAGES+=(nodejs)
  command -v npm >/dev/null || PACKAGES+=(npm)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "$web" = 1 ]; then
  root="$(cd "$(dirname "$0")/.." && pwd)"
  node_dir="${HF_WEB_CACHE:-$HOME/.cache/hotfuse-web}/node"
  if ! cmp -s "$root/tests/web/package-lock.json" "$node_dir/package-lock.json" || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    mkdir -p "$node_dir"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$node_dir/"
    (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  fi
fi
