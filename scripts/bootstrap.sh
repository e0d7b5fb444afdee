#!/usr/bin/env bash
# Installs what the project needs from Debian packages; silent when everything is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
  firebird3.0-server-core firebird3.0-utils firebird3.0-server libfbclient2 firebird-dev
  libxlsxwriter-dev libgtest-dev libbenchmark-dev libminizip-dev libfreexl-dev libshp-dev
  poppler-utils xlsx2csv unrtf python3-openpyxl python3-xmlschema xvfb xauth libxml2-utils
  qt6-svg-dev libwmf-dev libemf2svg-dev fonts-urw-base35
  libreoffice-writer-nogui libreoffice-calc-nogui
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installation des paquets manquants : ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
# The server package would start a system-wide server; the project only needs its binaries.
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
