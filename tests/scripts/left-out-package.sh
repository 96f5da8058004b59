#!/usr/bin/env bash
# The package check fails, naming the package, when a package that provides a
# library on the link lines is left out of the list it checks against, as a
# library added to the build without its package in scripts/deps.sh would.
#   tests/scripts/left-out-package.sh <build folder>
set -uo pipefail
cd "$(dirname "$0")/../.."
build="$1"
all=$(scripts/deps.sh --list --tests)
failed=0
# zlib: named by libxlsxwriter's pkg-config file, not pulled in by its
# package. The others link the program, the reader and the tests directly.
for left_out in zlib1g-dev libxlsxwriter-dev libfreexl-dev libsqlite3-dev; do
  out=$(TAV_PACKAGES="$(grep -vx "$left_out" <<<"$all" | tr '\n' ' ')" scripts/check-packages.sh "$build" 2>&1)
  rc=$?
  if [ "$rc" = 0 ] || ! grep -q "comes from $left_out, which scripts/deps.sh neither installs nor depends on" <<<"$out"; then
    echo "left out $left_out: the check answered $rc:"
    echo "$out"
    failed=1
  fi
done
# A package of the list that is not installed is named too.
out=$(TAV_PACKAGES="$all tav-no-such-package" scripts/check-packages.sh "$build" 2>&1)
if [ $? = 0 ] || ! grep -q "tav-no-such-package, which scripts/deps.sh installs, is not installed" <<<"$out"; then
  echo "an uninstalled package passed the check:"
  echo "$out"
  failed=1
fi
exit "$failed"
