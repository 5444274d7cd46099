#!/usr/bin/env bash
# Installs what building, testing, fuzzing (clang) and running the game needs on Debian 12.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsdl2-dev libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  librsvg2-dev libcairo2-dev libpng-dev libfontconfig-dev fonts-dejavu-core fonts-dosis libcli11-dev
  libgtest-dev googletest libbenchmark-dev
  dpkg-dev file desktop-file-utils appstream
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "All build dependencies are installed."
  exit 0
fi
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
