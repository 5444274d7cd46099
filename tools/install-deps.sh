#!/usr/bin/env bash
# Installs what building, testing, fuzzing (clang) and running the game needs on Debian 12.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/apt_packages.sh"
packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  librsvg2-dev libcairo2-dev libpng-dev zlib1g-dev libfontconfig-dev fonts-dejavu-core fonts-dosis libcli11-dev
  libgtest-dev googletest libbenchmark-dev
  dpkg-dev file desktop-file-utils appstream help2man lintian mmdebstrap
  clang-14 libclang-rt-14-dev
)
install_missing_packages "build dependencies" "${packages[@]}"
