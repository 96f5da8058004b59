#!/usr/bin/env bash
# The program is checked against the program's packages alone: a library it
# links from a package that scripts/deps.sh installs only for the tests
# (FreeTDS's libsybdb, from freetds-dev) fails the check, named with the
# program, though the tests' machine has it; on a fresh machine
# scripts/run.sh would stop at the program's last link. The same library on
# a test program's line passes. The library is planted on a copy of the
# build's link lines, on the libraries line or as a link option.
#   tests/scripts/test-only-package.sh <build folder>
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 2
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
library=$(dpkg -L freetds-dev 2>/dev/null | grep -m 1 '/libsybdb\.so$')
if [ -z "$library" ] || [ ! -e "$library" ]; then
  echo "freetds-dev's libsybdb.so is not installed: run scripts/deps.sh --tests"
  exit 1
fi

# <target> <variable line planted after its build line> <expected answer:
# fails | passes>
cases=(
  "tav11|  LINK_LIBRARIES = -lsybdb|fails"
  "tav11|  LINK_LIBRARIES = $library|fails"
  "tav11-xlsreader|  LINK_FLAGS = -Wl,--as-needed,-lsybdb|fails"
  "tav11|  LINK_FLAGS = -Xlinker -lsybdb|fails"
  "test_platform|  LINK_LIBRARIES = -lsybdb|passes"
)
# The sanitized test program, in a build that makes the sanitizer run's.
if grep -q '^build test_platform_asan:' "$build/build.ninja"; then
  cases+=("test_platform_asan|  LINK_FLAGS = -Wl,-lsybdb|passes")
fi
for c in "${cases[@]}"; do
  IFS='|' read -r target line expected <<<"$c"
  planted="$work/$target"
  mkdir -p "$planted"
  cp "$build/CMakeCache.txt" "$planted/"
  awk -v target="$target" -v line="$line" '{ print } $1 == "build" && $2 == target ":" { print line; n++ } END { exit n == 1 ? 0 : 1 }' \
    "$build/build.ninja" >"$planted/build.ninja" || { echo "$target: no link line in $build/build.ninja"; failed=1; continue; }
  out=$(scripts/check-packages.sh "$planted" 2>&1)
  rc=$?
  case "$expected" in
  fails)
    if [ "$rc" = 0 ] || ! grep -q "libsybdb\.so (linked by $target) comes from freetds-dev, which scripts/deps.sh installs only for the tests" <<<"$out"; then
      echo "$target with \"$line\": expected the check to fail naming $target and freetds-dev; it answered $rc:"
      echo "$out"
      failed=1
    fi
    ;;
  passes)
    if [ "$rc" != 0 ]; then
      echo "$target with \"$line\": expected the check to pass (the tests' packages hold freetds-dev); it answered $rc:"
      echo "$out"
      failed=1
    fi
    ;;
  esac
done
exit "$failed"
