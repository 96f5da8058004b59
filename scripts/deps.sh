#!/usr/bin/env bash
# Installs the Debian packages the program needs to be built and run, when
# any is missing; with --tests also those of the tests (GoogleTest, the
# SQLite ODBC driver, FreeTDS's headers, poppler's PDF tools, unzip).
#   scripts/deps.sh [--tests]          install what is missing
#   scripts/deps.sh --list [--tests]   print the packages, one a line (the
#                                      options in either order; nothing is
#                                      installed)
# Every library on the program's link lines must come from the program's
# packages or from what they depend on, every library on the tests' from
# those with --tests (scripts/check-packages.sh, run by the test command).
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libxkbcommon-dev libgl-dev
  libsqlite3-dev unixodbc-dev tdsodbc
  libcurl4-openssl-dev libfreexl-dev libxlsxwriter-dev zlib1g-dev
  fonts-wqy-microhei qt6-translations-l10n
)
test_packages=(sqlite3 freetds-dev libsqliteodbc libgtest-dev libgmock-dev poppler-utils unzip)

# The options in any order: --list never installs, whatever comes with it.
list=0
tests=0
for option in "$@"; do
  case "$option" in
  --list) list=1 ;;
  --tests) tests=1 ;;
  *)
    echo "usage: scripts/deps.sh [--tests] [--list]" >&2
    exit 2
    ;;
  esac
done
if [ "$tests" = 1 ]; then
  packages+=("${test_packages[@]}")
fi
if [ "$list" = 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
