#!/usr/bin/env bash
# The game as a user gets it, run from outside the source tree.
#   package_test.sh install BUILD_DIR   cmake --install into a scratch tree, then run that copy
#   package_test.sh deb BUILD_DIR       cpack's .deb unpacked into a scratch tree, then run that copy
# Each copy must find its data/ and assets/ beside itself (the state dump names the folder it read).
set -euo pipefail
mode=$1
build=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
  install)
    DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/skyguard >/dev/null
    prefix="$scratch/root/opt/skyguard"
    ;;
  deb)
    (cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
    deb=$(ls "$scratch"/package/skyguard_*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libsdl2 libsdl2-ttf libsqlite3 librsvg2 libbox2d fonts-dejavu-core; do
      grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib (Depends: $depends)"
    done
    dpkg-deb -x "$deb" "$scratch/root"
    prefix="$scratch/root/usr"
    ;;
  *) fail "unknown mode '$mode'" ;;
esac

for f in bin/skyguard share/applications/skyguard.desktop share/metainfo/org.skyguard.Skyguard.metainfo.xml \
         share/icons/hicolor/scalable/apps/skyguard.svg share/skyguard/data/levels.json share/skyguard/assets/sprites; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/skyguard.desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.skyguard.Skyguard.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$prefix/share/metainfo/org.skyguard.Skyguard.metainfo.xml"
fi

version=$("$prefix/bin/skyguard" --version)
[[ $version =~ ^skyguard\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

# From another working directory, with a fresh home, so nothing but the copy itself can lead to the content.
cd "$scratch"
HOME="$scratch/home" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/share" \
  "$prefix/bin/skyguard" --headless --quiet --seconds 3 --data-dir "$scratch/save" --dump "$scratch/dump.json"
python3 - "$scratch/dump.json" "$prefix/share/skyguard" <<'PY'
import json, os, sys
dump = json.load(open(sys.argv[1]))
want = os.path.realpath(sys.argv[2])
got = os.path.realpath(dump.get("contentRoot", ""))
if got != want:
    sys.exit(f"FAIL: the installed game read its content from '{got}', not '{want}'")
if dump["frames"] < 60:
    sys.exit(f"FAIL: only {dump['frames']} frames ran")
PY
echo "ok: $mode copy runs from $prefix ($version)"
