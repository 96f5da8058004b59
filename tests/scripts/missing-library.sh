#!/usr/bin/env bash
# The configure step stops with the Debian package to install when a library
# is missing: zlib, which libxlsxwriter's pkg-config file names (hidden here
# from the search), a library of no known package, and a module that is not
# there at all.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
expect() {
  local case="$1" message="$2" out
  shift 2
  out=$(PKG_CONFIG_PATH="$here/configure" cmake -S "$here/configure" -B "$work/$case" -G Ninja -DCASE="$case" "$@" 2>&1)
  if [ $? = 0 ] || ! grep -qF "$message" <<<"$(tr -s ' \n' '  ' <<<"$out")"; then
    echo "case $case: expected the configure step to stop with \"$message\":"
    echo "$out"
    failed=1
  fi
}
lib_dirs="/usr/lib/x86_64-linux-gnu;/lib/x86_64-linux-gnu;/usr/lib;/lib;/usr/local/lib"
expect zlib "libz, which tav-zlib-test links, is missing: install the Debian package(s) zlib1g-dev" -DCMAKE_IGNORE_PATH="$lib_dirs"
expect unknown "libtavgone, which tav-gone-test links, is missing: install the Debian package(s) the one that provides libtavgone.so"
expect module "tav-absent-test (pkg-config module) is missing: install the Debian package(s) tav-absent-dev"
# And the same project configures when nothing is missing.
if ! PKG_CONFIG_PATH="$here/configure" cmake -S "$here/configure" -B "$work/none" -G Ninja -DCASE=none >/dev/null 2>&1; then
  echo "case none: the configure step failed"
  failed=1
fi
exit "$failed"
