#!/usr/bin/env bash
# Builds the game for the browser: a folder of static files (index.html, skyguard.js,
# skyguard.wasm, skyguard.data, sprites/*.webp, the manifest, icons and the service worker, and
# gzip copies) that any static web server serves.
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
recipe=$( (cat "$web/build_deps.sh" "$web/emscripten_env.sh"; emcc --version | sed -n 1p) | sha256sum | cut -d' ' -f1)
if [ "$(cat "$cache/prefix/.recipe" 2>/dev/null)" != "$recipe" ]; then
  rm -rf "$cache/prefix"
  bash "$web/fetch_sources.sh" "$cache"
  JOBS=$jobs bash "$web/build_deps.sh" "$cache/src" "$cache/prefix"
  echo "$recipe" >"$cache/prefix/.recipe"
fi
[ -z "${SKYGUARD_WEB_LIBRARIES_ONLY:-}" ] || exit 0  # CI builds them while the desktop build runs

# 2. What the page packs: data/, the game's font, and an empty file per sprite (its name, for
#    the listings and the content checks). The sprites themselves are lossless WebP files
#    beside the page (sprites/), made from the PNG files the desktop rasteriser exports; the
#    page fetches them after its start (tools/web/sprite_loader.js). cwebp's slowest setting
#    saves 15 % over its default; its results are kept by the PNG's hash in the cache.
native=${SKYGUARD_NATIVE:-$root/build/release/skyguard}
if [ ! -x "$native" ]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target skyguard -j "$jobs")
fi
command -v cwebp >/dev/null || { echo "cwebp not found: apt install webp" >&2; exit 1; }
package="$work/package"
rm -rf "$package"
mkdir -p "$package/content/assets/sprites" "$package/fonts" "$package/webp"
cp -r "$root/data" "$package/content/data"
"$native" --headless --quiet --content-root "$root" --size 1080 --export-sprites "$package/png"
webp_cache="$cache/webp"
mkdir -p "$webp_cache"
export webp_cache package
find "$package/png" -name '*.png' -print0 | xargs -0 -P "$jobs" -I{} bash -c '
  png=$1; name=$(basename "$png" .png)
  kept="$webp_cache/$(sha256sum "$png" | cut -c1-32).webp"
  [ -s "$kept" ] || { cwebp -quiet -lossless -z 9 "$png" -o "$kept.part" && mv "$kept.part" "$kept"; }
  cp "$kept" "$package/webp/$name.webp"
  : >"$package/content/assets/sprites/$name.webp"' _ {}
# The order the page fetches them in when the game has not asked for one: the start screen's
# and the menus' pictures, then the run's, then by the first mention in the rest of data/.
python3 - "$root/data" "$package/webp" "$package/sprite_order.js" <<'PY'
import json, os, re, sys
data, webp, out = sys.argv[1:]
names = sorted(f[:-5] for f in os.listdir(webp) if f.endswith('.webp'))
first = ['ui/menu_start.json', 'ui/menu_main.json', 'ui/menu_panels.json', 'ui/settings_panel.json', 'ui/hud.json',
         'ui/hud_tutorial.json', 'ui/hud_pause.json', 'levels.json', 'enemies.json', 'run_tuning.json']
rest = sorted(os.path.relpath(os.path.join(d, f), data) for d, _, fs in os.walk(data) for f in fs if f.endswith('.json'))
text = ''.join(open(os.path.join(data, f)).read() for f in first + [f for f in rest if f not in first])
at = {n: (m.start() if (m := re.search(r'"' + re.escape(n) + r'"', text)) else len(text)) for n in names}
order = sorted(names, key=lambda n: (at[n], n))
open(out, 'w').write('// Written by tools/build-web.sh.\nvar skyguardSpriteOrder = ' + json.dumps(order) + ';\n')
PY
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
cp -r "$package/webp" "$out/sprites"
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
files=$(cd "$out" && find . -type f ! -name index.html | sed 's|^\./||' | LC_ALL=C sort | sed 's/.*/"&"/' | paste -sd, -)
version=$(cd "$out" && find . -type f | LC_ALL=C sort | xargs cat | sha256sum | cut -c1-16)
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|[\"./\", $files]|" "$web/service_worker.js" >"$out/service-worker.js"

# 5. Compressed copies beside the files, for servers that send them (tools/web/serve.py).
for f in index.html skyguard.js skyguard.wasm skyguard.data manifest.webmanifest service-worker.js; do
  gzip -9 -n -k -f "$out/$f"
done
echo "The page is in $out: serve that folder (python3 tools/web/serve.py $out 8000)"
