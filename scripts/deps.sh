#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# when any is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libxkbcommon-dev libgl-dev
  libsqlite3-dev sqlite3 unixodbc-dev tdsodbc freetds-dev libsqliteodbc
  libcurl4-openssl-dev libfreexl-dev libxlsxwriter-dev libgtest-dev libgmock-dev
  fonts-wqy-microhei poppler-utils unzip qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  # sudo starts apt-get with a clean environment: the setting goes through env.
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
