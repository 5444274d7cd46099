#!/usr/bin/env bash
# The checks a distribution runs on the package, with their whole output in one report:
# lintian --pedantic on the .deb, desktop-file-validate on the launcher entry and
# appstreamcli validate --pedantic on the software centre's description, both as the .deb
# installs them. Fails on any lintian error or warning and on any complaint of the other two;
# lintian's info and pedantic tags are reported and allowed (the report says why each stays).
#
#   tools/package_checks.sh DEB [REPORT]     (REPORT default: standard output)
set -euo pipefail
deb=$(realpath "$1")
report=${2:-/dev/stdout}
for tool in lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (bash tools/install-deps.sh)" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"

status=0
# --tag-display-limit 0: every occurrence of a tag.
# Its warning about running as root (CI runs as root) is about lintian, not the package.
lintian --pedantic --info --display-experimental --tag-display-limit 0 "$deb" 2>&1 |
  grep -v '^running with root privileges is not recommended!$' >"$scratch/lintian" || true
desktop-file-validate "$scratch/root/usr/share/applications/skyguard.desktop" >"$scratch/desktop" 2>&1 || status=1
appstreamcli validate --no-net --pedantic --explain "$scratch/root/usr/share/metainfo/org.skyguard.skyguard.metainfo.xml" \
  >"$scratch/appstream" 2>&1 || status=1
# appstreamcli exits 0 on pedantic notes: any line it prints but its summary is a complaint.
grep -v '^✔ Validation was successful' "$scratch/appstream" | grep -q . && status=1
grep -q '^[EW]: ' "$scratch/lintian" && status=1

{
  echo "# Checks of $(basename "$deb") ($(dpkg-deb -f "$deb" Version), $(date -u +%Y-%m-%d))"
  echo
  echo "## lintian $(lintian --version | awk '{print $2}') --pedantic --info --display-experimental"
  if [ -s "$scratch/lintian" ]; then cat "$scratch/lintian"; else echo "(no tag)"; fi
  echo
  # What lintian's hardening and strip checks look at, shown: they pass silently.
  binary="$scratch/root/usr/games/skyguard"
  echo "## usr/games/skyguard (readelf, nm)"
  echo "type: $(readelf -h "$binary" | sed -n 's/^ *Type: *//p')"
  echo "dynamic flags: $(readelf -d "$binary" | sed -n 's/.*(FLAGS\(_1\)\?) *//p' | paste -sd ';')"
  echo "GNU_RELRO segment: $(readelf -lW "$binary" | grep -c GNU_RELRO)"
  echo "fortified libc calls: $(nm -D "$binary" | grep -oE '__[a-z_]+_chk\b' | sort -u | paste -sd ' ')"
  echo "stack protector: $(nm -D "$binary" | grep -c __stack_chk_fail) reference to __stack_chk_fail"
  echo "sections .symtab, .debug_*, .comment, .note: $(readelf -SW "$binary" | grep -cE ' \.(symtab|debug_[a-z]+|comment|note) ')"
  echo
  echo "## desktop-file-validate usr/share/applications/skyguard.desktop"
  if [ -s "$scratch/desktop" ]; then cat "$scratch/desktop"; else echo "(no complaint)"; fi
  echo
  echo "## appstreamcli $(appstreamcli --version | awk '{print $NF}') validate --no-net --pedantic usr/share/metainfo/org.skyguard.skyguard.metainfo.xml"
  cat "$scratch/appstream"
  echo
} >"$report"
[ $status -eq 0 ] || { echo "FAIL: the package checks found errors or warnings:" >&2; grep -h '^[EW]: ' "$scratch/lintian" >&2 || true;
                       cat "$scratch/desktop" "$scratch/appstream" >&2; }
exit $status
