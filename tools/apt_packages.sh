# Sourced by tools/install-deps.sh and tools/web/install-deps.sh (Debian 12).
#
#   install_missing_packages WHAT PACKAGE...
#
# Installs those of the Debian packages that are not installed yet (through sudo unless root),
# or says that all WHAT are installed when none is missing.
install_missing_packages() {
  local what=$1 p
  shift
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "All $what are installed."
    return 0
  fi
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
