#!/usr/bin/env bash
# What the browser build and its test need on Debian 12, beside tools/install-deps.sh: Debian's
# emscripten, Chromium for the headless test, npm for playwright-core (tools/web/package.json), and
# rsvg-convert for the installed page's icons.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../apt_packages.sh"
packages=(emscripten chromium librsvg2-bin)
# A node and npm from another vendor serve as well as Debian's.
command -v npm >/dev/null || packages+=(npm)
install_missing_packages "browser build dependencies" "${packages[@]}"
