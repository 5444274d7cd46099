#!/usr/bin/env bash
# Builds the game for the browser: a folder of static files (index.html, skyguard.js,
# skyguard.wasm, skyguard.data, the manifest, icons and the service worker, and gzip copies)
# that any static web server serves.
#   bash tools/build-web.sh [OUT]          OUT defaults to build/web/site
# Then, for example: python3 tools/web/serve.py build/web/site 8000
#
# Needs Debian's emscripten (apt install emscripten). The libraries are built from Debian's
# source packages once into a cache ($SKYGUARD_WEB_CACHE, default ~/.cache/skyguard-web), kept
# while tools/web/build_deps.sh stays the same. The sprites are rasterised by the desktop build
# (build/release/skyguard, built here when missing) at the 1080 x 1920 target's sizes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web="$root/tools/web"
out=$(mkdir -p "${1:-$root/build/web/site}" && cd "${1:-$root/build/web/site}" && pwd)
cache=${SKYGUARD_WEB_CACHE:-$HOME/.cache/skyguard-web}
jobs=${JOBS:-4}
work=${SKYGUARD_WEB_BUILD:-$root/build/web}
command -v emcc >/dev/null || { echo "emcc not found: apt install emscripten" >&2; exit 1; }

# 1. The libraries, rebuilt only when their recipe or the compiler changed.
recipe=$( (cat "$web/build_deps.sh" "$web/emscripten_env.sh"; emcc --version | head -1) | sha256sum | cut -d' ' -f1)
if [ "$(cat "$cache/prefix/.recipe" 2>/dev/null)" != "$recipe" ]; then
  rm -rf "$cache/prefix"
  bash "$web/fetch_sources.sh" "$cache"
  JOBS=$jobs bash "$web/build_deps.sh" "$cache/src" "$cache/prefix"
  echo "$recipe" >"$cache/prefix/.recipe"
fi
[ -z "${SKYGUARD_WEB_LIBRARIES_ONLY:-}" ] || exit 0  # CI builds them while the desktop build runs

# 2. What the page packs: data/, every sprite as the desktop rasterises it, the game's font.
native=${SKYGUARD_NATIVE:-$root/build/release/skyguard}
if [ ! -x "$native" ]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target skyguard -j "$jobs")
fi
package="$work/package"
rm -rf "$package"
mkdir -p "$package/content/assets" "$package/fonts"
cp -r "$root/data" "$package/content/data"
"$native" --headless --quiet --content-root "$root" --size 1080 --export-sprites "$package/content/assets/sprites"
font_dir=/usr/share/fonts/opentype/dosis
cp "$font_dir/Dosis-Bold.otf" "$font_dir/Dosis-ExtraBold.otf" "$package/fonts/"

# 3. The game, linked into the page with the package.
source "$web/emscripten_env.sh"
emcmake cmake -S "$root" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSKYGUARD_WEB_PREFIX="$cache/prefix" -DSKYGUARD_WEB_PACKAGE="$package" \
  -DSKYGUARD_BUILD_TESTS=OFF -DSKYGUARD_BUILD_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$EMSCRIPTEN_NODE" >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
rm -f "$work/cmake/skyguard.html"  # the package is read at link time
cmake --build "$work/cmake" -j "$jobs"

rm -rf "$out"/*
cp "$work/cmake/skyguard.js" "$work/cmake/skyguard.wasm" "$work/cmake/skyguard.data" "$out/"
cp "$work/cmake/skyguard.html" "$out/index.html"

# 4. What makes it an installable app: the manifest, icons from the game's own icon (the
#    maskable ones full-bleed, the hero inside the mask's safe circle), and the offline copy.
cp "$web/manifest.webmanifest" "$out/"
icon="$root/packaging/skyguard.svg"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$icon" -o "$out/icon-$size.png"
  # Drawn 12 % larger than the page and centred: the icon's rounded corners fall outside.
  big=$((size * 112 / 100)); shift=$(((big - size) / 2))
  rsvg-convert -w "$big" -h "$big" --page-width "$size" --page-height "$size" --left=-$shift --top=-$shift \
    -b '#3b8ff0' "$icon" -o "$out/icon-maskable-$size.png"
done
rsvg-convert -w 202 -h 202 --page-width 180 --page-height 180 --left=-11 --top=-11 -b '#3b8ff0' "$icon" -o "$out/apple-touch-icon.png"
files=$(cd "$out" && ls | grep -v '^index.html$' | sed 's/.*/"&"/' | paste -sd, -)
version=$(cd "$out" && cat * | sha256sum | cut -c1-16)
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|[\"./\", $files]|" "$web/service_worker.js" >"$out/service-worker.js"

# 5. Compressed copies beside the files, for servers that send them (tools/web/serve.py).
for f in index.html skyguard.js skyguard.wasm skyguard.data manifest.webmanifest service-worker.js; do
  gzip -9 -n -k -f "$out/$f"
done
echo "The page is in $out: serve that folder (python3 tools/web/serve.py $out 8000)"
