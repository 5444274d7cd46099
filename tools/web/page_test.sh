#!/usr/bin/env bash
# The browser test (ctest label "web"): builds the page with tools/build-web.sh and drives it in
# headless Chromium with tools/web/page_test.mjs.
#   page_test.sh NATIVE_BINARY OUT_DIR
# Exits 77 (ctest: skipped) when emscripten, Chromium or node is not installed
# (tools/web/install-deps.sh installs them).
set -euo pipefail
native=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for tool in emcc node npm; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (tools/web/install-deps.sh)"; exit 77; }
done
command -v chromium >/dev/null || [ -n "${CHROMIUM:-}" ] || { echo "skipped: chromium is not installed"; exit 77; }
[ -d "$here/node_modules/playwright-core" ] || (cd "$here" && npm ci --no-audit --no-fund)
SKYGUARD_NATIVE="$native" SKYGUARD_WEB_BUILD="$out/build" bash "$here/../build-web.sh" "$out/site"
node "$here/page_test.mjs" "$out/site" "$out/shots" "$native"
