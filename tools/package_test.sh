#!/usr/bin/env bash
# The game as a user gets it, run from outside the source tree.
#   package_test.sh install BUILD_DIR   cmake --install into a scratch tree, then run that copy
#   package_test.sh deb BUILD_DIR       cpack's .deb unpacked into a scratch tree, then run that copy
# Each copy must find its data/ and assets/ beside itself (the state dump names the folder it read).
# The .deb also passes the distribution's checks (tools/package_checks.sh) and lays the game out
# as Debian does: the binary in /usr/games, a man page, the licences and changelog in /usr/share/doc.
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
    bindir=bin  # a prefix of one's own: games/ is on nobody's PATH there
    ;;
  deb)
    (cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
    deb=$(ls "$scratch"/package/skyguard_*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libsdl2 libsdl2-ttf libsqlite3 librsvg2 libbox2d fonts-dosis fonts-dejavu-core; do
      grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib (Depends: $depends)"
    done
    bash "$(dirname "${BASH_SOURCE[0]}")/package_checks.sh" "$deb" "$scratch/checks.txt" || fail "the package checks failed"
    grep '^[IPX]: ' "$scratch/checks.txt" || true  # what lintian still says, for the test's log
    dpkg-deb -x "$deb" "$scratch/root"
    prefix="$scratch/root/usr"
    bindir=games
    ;;
  *) fail "unknown mode '$mode'" ;;
esac

for f in $bindir/skyguard share/applications/skyguard.desktop share/metainfo/org.skyguard.skyguard.metainfo.xml \
         share/icons/hicolor/scalable/apps/skyguard.svg share/skyguard/data/levels.json share/skyguard/assets/sprites \
         share/doc/skyguard/copyright share/doc/skyguard/changelog.gz share/man/man6/skyguard.6.gz; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
stray_docs=$(find "$prefix/share/skyguard" -name '*.md')
[ -z "$stray_docs" ] || fail "documentation outside share/doc: $stray_docs"
# The man page is made from --help: every option of the one is in the other. (Read once: under
# pipefail, `zcat | grep -q` fails whenever grep stops reading before zcat has written it all.)
man_text=$(zcat "$prefix/share/man/man6/skyguard.6.gz" | sed 's/\\-/-/g')
for option in $("$prefix/$bindir/skyguard" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "$option" <<< "$man_text" || fail "the man page lacks $option"
done
# The software centre's release notes are the changelog's, item for item.
python3 - "$prefix/share/doc/skyguard/changelog.gz" "$prefix/share/metainfo/org.skyguard.skyguard.metainfo.xml" <<'PY'
import gzip, re, sys, xml.etree.ElementTree as ET
text = gzip.open(sys.argv[1], "rt").read()
version = re.match(r"skyguard \(([^)]+)\)", text).group(1)
first = text.split("\n -- ", 1)[0]
items = [" ".join(i.split()) for i in re.split(r"\n  \* ", "\n" + first.split("\n", 2)[2].strip("\n"))[1:]]
release = ET.parse(sys.argv[2]).getroot().find("releases/release")
notes = [" ".join("".join(li.itertext()).split()) for li in release.iter("li")]
if release.get("version") != version or notes != items:
    sys.exit(f"FAIL: the metainfo's release {release.get('version')} {notes} is not the changelog's {version} {items}")
PY
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$prefix/share/applications/skyguard.desktop"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.skyguard.skyguard.metainfo.xml"
fi

version=$("$prefix/$bindir/skyguard" --version)
[[ $version =~ ^skyguard\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

# From another working directory, with a fresh home, so nothing but the copy itself can lead to the content.
cd "$scratch"
HOME="$scratch/home" XDG_CACHE_HOME="$scratch/cache" XDG_DATA_HOME="$scratch/share" \
  "$prefix/$bindir/skyguard" --headless --quiet --seconds 3 --data-dir "$scratch/save" --dump "$scratch/dump.json"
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
