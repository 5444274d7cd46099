#!/usr/bin/env bash
# Fetches the Debian source packages the browser build compiles, into DIR/src/<package>.
#   fetch_sources.sh DIR
# apt reads a source list of our own, made from this machine's own apt sources with each
# "deb" entry turned into "deb-src", with its own state and cache folders: the system's lists
# and caches stay untouched, and no mirror is written into the repository.
set -euo pipefail
dir=$(mkdir -p "$1" && cd "$1" && pwd)
packages=(libsdl2 box2d freetype libsdl2-ttf sqlite3 libsdl2-image zlib)

apt_dir="$dir/apt"
mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$dir/src"
list="$apt_dir/sources.sources"
: >"$list"
# deb822 files: copy each Debian stanza with Types: deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  awk 'BEGIN{RS="";ORS="\n\n"} /Types:[^\n]*deb/ && /debian/ {gsub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" >>"$list"
done
# One-line files.
oneline="$apt_dir/sources.list"
: >"$oneline"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f" >>"$oneline"
done
[ -s "$list" ] || [ -s "$oneline" ] || { echo "no Debian apt source found on this machine" >&2; exit 1; }

apt_opts=(-o "Dir::Etc::SourceList=$oneline" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State=$apt_dir/state" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
mkdir -p "$apt_dir/parts"
cp "$list" "$apt_dir/parts/own.sources"
apt-get "${apt_opts[@]}" update -qq
cd "$dir/src"
for p in "${packages[@]}"; do
  if ls -d "$p"-*/ >/dev/null 2>&1; then continue; fi
  apt-get "${apt_opts[@]}" source -qq "$p" >/dev/null
done
ls -d */
