#!/usr/bin/env bash
# Builds the browser build's libraries with emscripten into PREFIX, from the sources that
# fetch_sources.sh unpacked into SRC: SDL2 (threads off), Box2D, FreeType, SDL2_ttf (no
# HarfBuzz), SDL2_image (PNG through its built-in decoder), the SQLite amalgamation (threads
# off), zlib (the replays' coding), and the header-only JSON and command-line libraries from
# this machine.
#   build_deps.sh SRC PREFIX
set -euo pipefail
src=$(cd "$1" && pwd)
prefix=$(mkdir -p "$2" && cd "$2" && pwd)
jobs=${JOBS:-$(nproc)}
work="$prefix/.work"
mkdir -p "$work"
source "$(dirname "$0")/emscripten_env.sh"

one() { ls -d "$src/$1"-*/ | head -1; }
cmake_lib() {  # name source-dir cmake-args...
  local name=$1 dir=$2; shift 2
  [ -e "$prefix/.built-$name" ] && return 0
  echo "building $name"
  emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$EMSCRIPTEN_NODE" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; return 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; return 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1
  touch "$prefix/.built-$name"
}

if [ ! -e "$prefix/.built-zlib" ]; then
  echo "building zlib"
  # Its plain C files compiled straight: Debian's source lacks the Windows resource its CMake lists.
  z=$(one zlib)
  [ -e "$z/zconf.h" ] || cp "$z/zconf.h.included" "$z/zconf.h"  # a CMake configure renames it
  mkdir -p "$work/zlib" "$prefix/lib" "$prefix/include"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$z/$c.c" -o "$work/zlib/$c.o" -DHAVE_UNISTD_H
  done
  emar rcs "$prefix/lib/libz.a" "$work"/zlib/*.o
  cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
  touch "$prefix/.built-zlib"
fi

cmake_lib sdl2 "$(one libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
cmake_lib box2d "$(one box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
# FreeType's gzip support uses that zlib: its own bundled copy would clash with it at link time.
cmake_lib freetype "$(one freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf "$(one libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
cmake_lib sdl2_image "$(one libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_INSTALL=ON

if [ ! -e "$prefix/.built-sqlite" ]; then
  echo "building sqlite"
  # The amalgamation is generated natively (it is a build step of the source tree), then compiled for the browser.
  s=$(one sqlite3)
  mkdir -p "$work/sqlite-native"
  (cd "$work/sqlite-native" && "$s/configure" --disable-tcl >/dev/null 2>&1 && make -j "$jobs" sqlite3.c >/dev/null 2>&1)
  emcc -O2 -c "$work/sqlite-native/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite-native/sqlite3.h" "$prefix/include/"
  touch "$prefix/.built-sqlite"
fi

# Header-only libraries: the same versions the desktop build uses.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/CLI "$prefix/include/"
echo "libraries ready in $prefix"
