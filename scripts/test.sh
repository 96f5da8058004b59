#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the
# ordinary build (build/), then in the sanitizer build (build-asan/), where
# a leak, a memory error or undefined behaviour fails the test that caused
# it. TAV_SANITIZE=0 skips the second run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"

scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 900)

if [ "${TAV_SANITIZE:-1}" != "0" ]; then
  scripts/build.sh --sanitize
  # The runtimes' defaults (leak suppressions of third-party libraries in
  # tests/lsan.supp) are compiled into the test programs.
  (cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 1800)
fi
