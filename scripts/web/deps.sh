#!/usr/bin/env bash
# Builds the libraries the web build links (Bullet, Recast/Detour, FreeType, giflib, zlib, libpng)
# for wasm from Debian's own source packages, into a cache outside the repo. Each library is
# built only when its install stamp is missing. emscripten's ports download and are not used.
set -euo pipefail
cache="${HF_WEB_CACHE:-$HOME/.cache/hotfuse-web}"
src="$cache/src"
prefix="$cache/sysroot"
jobs="${HF_WEB_JOBS:-$(nproc)}"
mkdir -p "$src" "$prefix" "$cache/stamps"

# apt-get source needs deb-src entries; mirror the machine's own deb sources.
ensure_deb_src() {
  if apt-get source --print-uris zlib >/dev/null 2>&1; then return; fi
  local SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  local out=/etc/apt/sources.list.d/hotfuse-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$out" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/hotfuse-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
}

# Unpacks a Debian source package (with Debian's patches) once; prints its folder.
fetch() {
  local pkg="$1" dir
  dir="$(find "$src" -maxdepth 1 -type d -name "$2*" | head -n1)"
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>&1)
    dir="$(find "$src" -maxdepth 1 -type d -name "$2*" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "deps: could not fetch source package $pkg" >&2; exit 1; }
  echo "$dir"
}

built() { [ -f "$cache/stamps/$1" ]; }
mark() { touch "$cache/stamps/$1"; }

cmake_lib() {  # name source-dir cmake-args...
  local name="$1" dir="$2"; shift 2
  local b="$cache/build/$name"
  rm -rf "$b"
  emcmake cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build-$name.log" 2>&1
  ninja -C "$b" -j "$jobs" install >>"$cache/build-$name.log" 2>&1 || { tail -30 "$cache/build-$name.log" >&2; exit 1; }
  mark "$name"
  echo "deps: $name built"
}

# Plain C libraries whose build systems assume a desktop: their sources compile directly.
c_lib() {  # name source-dir library-file header... -- sources...
  local name="$1" dir="$2" lib="$3"; shift 3
  local b="$cache/build/$name" headers=()
  while [ "$1" != "--" ]; do headers+=("$1"); shift; done; shift
  rm -rf "$b"; mkdir -p "$b" "$prefix/include" "$prefix/lib"
  # zlib ships its configuration header as a template only.
  [ -f "$dir/zconf.h.in" ] && [ ! -f "$dir/zconf.h" ] && cp "$dir/zconf.h.in" "$b/zconf.h"
  for f in "$@"; do emcc -O2 -DZ_HAVE_UNISTD_H -c "$dir/$f.c" -I"$dir" -I"$b" -I"$cache/build/libpng-conf" -I"$prefix/include" -o "$b/$f.o"; done
  emar rcs "$prefix/lib/$lib" "$b"/*.o
  for h in "${headers[@]}"; do cp "$(ls "$dir/$h" "$b/$h" 2>/dev/null | head -n1)" "$prefix/include/"; done
  mark "$name"
  echo "deps: $name built"
}

if ! built zlib; then
  c_lib zlib "$(fetch zlib zlib-)" libz.a zlib.h zconf.h -- adler32 compress crc32 deflate gzclose gzlib \
    gzread gzwrite infback inffast inflate inftrees trees uncompr zutil
fi
if ! built libpng; then
  dir="$(fetch libpng1.6 libpng1.6-)"
  mkdir -p "$cache/build/libpng-conf"
  cp "$dir/scripts/pnglibconf.h.prebuilt" "$cache/build/libpng-conf/pnglibconf.h"
  c_lib libpng "$dir" libpng.a png.h pngconf.h -- png pngerror pngget pngmem pngpread pngread pngrio \
    pngrtran pngrutil pngset pngtrans pngwio pngwrite pngwtran pngwutil
  cp "$cache/build/libpng-conf/pnglibconf.h" "$prefix/include/"
fi
if ! built freetype; then
  cmake_lib freetype "$(fetch freetype freetype-)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"  # one zlib, shared with libpng
fi
if ! built bullet; then
  cmake_lib bullet "$(fetch bullet bullet-)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
fi
if ! built recast; then
  cmake_lib recast "$(fetch recastnavigation recastnavigation-)" -DRECASTNAVIGATION_DEMO=OFF \
    -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
fi
if ! built giflib; then
  c_lib giflib "$(fetch giflib giflib-)" libgif.a gif_lib.h -- dgif_lib egif_lib gifalloc gif_err gif_font \
    gif_hash openbsd-reallocarray quantize
fi

# Header-only libraries come from the host's -dev packages, copied apart so that no other host
# header can leak into the wasm build.
mkdir -p "$prefix/header-only"
for h in nlohmann glm tweeny; do
  [ -d "$prefix/header-only/$h" ] || cp -r "/usr/include/$h" "$prefix/header-only/"
done
