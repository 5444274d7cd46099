#!/usr/bin/env bash
# The .deb on a Debian 12 that has nothing else: a fresh root made with mmdebstrap from the
# machine's own package archive, the package installed there with apt (so only what it
# declares comes along), then the installed game run headless as an ordinary user. Checks
# that `skyguard` is on that user's PATH, that the game starts and plays from
# /usr/share/skyguard, and that every text is drawn with the display font (Dosis): the log
# names each font file the text renderer opens.
#
#   tools/package_clean_root_test.sh [DEB] [OUT_DIR]
#
# DEB defaults to the one cpack writes from build/release; OUT_DIR (default: a scratch folder)
# receives the run's dump and the start screen as the clean root rendered it. Needs root and
# mmdebstrap (tools/install-deps.sh installs it); exits 77 without them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deb=${1:-}
out=${2:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || { echo "skipped: mmdebstrap needs root" >&2; exit 77; }
command -v mmdebstrap >/dev/null || { echo "skipped: mmdebstrap is not installed" >&2; exit 77; }
sources=/etc/apt/sources.list.d/debian.sources
[ -f "$sources" ] || sources=/etc/apt/sources.list

scratch=$(mktemp -d "${TMPDIR:-/tmp}/skyguard-clean-root-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
if [ -z "$deb" ]; then
  (cd "$here/build/release" && cpack -G DEB -B "$scratch/package" >/dev/null)
  deb=$(ls "$scratch"/package/skyguard_*.deb)
fi
deb=$(realpath "$deb")
[ -n "$out" ] || out="$scratch/out"
mkdir -p "$out"
out=$(realpath "$out")

echo "package: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)"
echo "declared dependencies: $(dpkg-deb -f "$deb" Depends)"
started=$(date +%s)
# As user nobody with a login shell: the PATH a player gets from /etc/profile (with /usr/games).
play='cd /tmp && command -v skyguard && HOME=/tmp/home SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
  skyguard --headless --quiet --seconds 3 --data-dir /tmp/home/save --screenshot 2.5:/tmp/start.png --dump /tmp/dump.json'
mmdebstrap --quiet --variant=apt bookworm "$scratch/root" "$sources" \
  --customize-hook="copy-in '$deb' /tmp" \
  --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/'"$(basename "$deb")"' >/dev/null' \
  --customize-hook='chroot "$1" dpkg-query -W -f "\${Package}\n" > "$1/tmp/installed"' \
  --customize-hook='mkdir -m 1777 -p "$1/tmp/home"' \
  --customize-hook="chroot \"\$1\" setpriv --reuid=65534 --regid=65534 --clear-groups env -i sh -lc '$play' > \"\$1/tmp/which\"" \
  --customize-hook="copy-out /tmp/dump.json /tmp/start.png /tmp/installed /tmp/which '$out'"
echo "root made, package installed and game run in $(($(date +%s) - started)) s"

echo "skyguard on the player's PATH: $(head -1 "$out/which")"
[ "$(head -1 "$out/which")" = /usr/games/skyguard ] || fail "skyguard is not /usr/games/skyguard on the PATH"
python3 - "$out/dump.json" <<'PY'
import json, os, sys
dump = json.load(open(sys.argv[1]))
if os.path.realpath(dump.get("contentRoot", "")) != "/usr/share/skyguard":
    sys.exit(f"FAIL: the game read its content from {dump.get('contentRoot')!r}, not /usr/share/skyguard")
if dump["frames"] < 60:
    sys.exit(f"FAIL: only {dump['frames']} frames ran")
fonts = sorted({line.split("Text: font ", 1)[1] for line in dump["log"] if line.startswith("Text: font ")})
if not fonts:
    sys.exit("FAIL: no text was drawn (no font file named in the log)")
stray = [f for f in fonts if not f.startswith("/usr/share/fonts/opentype/dosis/")]
if stray:
    sys.exit(f"FAIL: texts fell back to {stray}")
problems = [line for line in dump["log"] if line.startswith("text:")]
if problems:
    sys.exit(f"FAIL: {problems}")
print(f"ran {dump['frames']} frames from {dump['contentRoot']}; fonts opened: {', '.join(fonts)}")
PY
echo "packages in the root: $(wc -l <"$out/installed")"
grep -qx fonts-dosis "$out/installed" || fail "fonts-dosis did not come with the package"
echo "ok: the package runs on a clean Debian 12 root with only its declared dependencies"
