#!/usr/bin/env bash
# The package check fails, naming the package, when a package that provides a
# library on the link lines is left out of the list it checks against, as a
# library added to the build without its package in scripts/deps.sh would;
# the sanitizer runtimes the compiler adds are traced too.
#   tests/scripts/left-out-package.sh <build folder>
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 2
build="$1"
program=$(scripts/deps.sh --list)
failed=0
# zlib: named by libxlsxwriter's pkg-config file, not pulled in by its
# package. The others link the program, the reader and the tests directly.
for left_out in zlib1g-dev libxlsxwriter-dev libfreexl-dev libsqlite3-dev; do
  out=$(TAV_PACKAGES="$(grep -vx "$left_out" <<<"$program" | tr '\n' ' ')" scripts/check-packages.sh "$build" 2>&1)
  rc=$?
  if [ "$rc" = 0 ] || ! grep -q "comes from $left_out, which scripts/deps.sh neither installs nor depends on" <<<"$out"; then
    echo "left out $left_out: the check answered $rc:"
    echo "$out"
    failed=1
  fi
done
# The sanitizer runtimes the test programs link for -fsanitize= (the
# compiler's, which build-essential brings): AddressSanitizer's, and UBSan's
# for its checks of arithmetic, bounds and values (a build without the
# sanitized test programs has none).
if grep -q -- '-fsanitize=' "$build/build.ninja"; then
  out=$(TAV_PACKAGES="$(grep -vx build-essential <<<"$program" | tr '\n' ' ')" scripts/check-packages.sh "$build" 2>&1)
  rc=$?
  for runtime in libasan libubsan; do
    if [ "$rc" = 0 ] || ! grep -q "/$runtime\.so (linked by test_[a-z]*_asan.*, which scripts/deps.sh neither installs nor depends on" <<<"$out"; then
      echo "left out build-essential: $runtime not named; the check answered $rc:"
      echo "$out"
      failed=1
    fi
  done
fi
# A package of the lists that is not installed is named too.
tests=$(scripts/deps.sh --list --tests | grep -vxF -f <(printf '%s\n' "$program"))
out=$(TAV_TEST_PACKAGES="$(tr '\n' ' ' <<<"$tests") tav-no-such-package" scripts/check-packages.sh "$build" 2>&1)
if [ $? = 0 ] || ! grep -q "tav-no-such-package, which scripts/deps.sh installs, is not installed" <<<"$out"; then
  echo "an uninstalled package passed the check:"
  echo "$out"
  failed=1
fi
exit "$failed"
