#!/usr/bin/env bash
# Installs every Debian package that building, running and testing JOV needs.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-translations-l10n
  qt6-multimedia-dev qt6-svg-dev libgl-dev
  libsqlite3-dev sqlite3 libgtest-dev libgmock-dev
  libcurl4-openssl-dev libzip-dev qtkeychain-qt6-dev openssl libssl-dev
  zstd gzip python3 python3-aiosmtpd python3-xlrd poppler-utils
  xvfb xauth imagemagick fonts-dejavu-core fonts-liberation2
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q "${missing[@]}"
fi
