#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache). With --sanitize: the
# tests with AddressSanitizer, leak detection and UBSan into build-asan/
# (no benchmarks; lighter optimisation, line tables for the reports).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs="${TAV_BUILD_JOBS:-$(nproc)}"
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAV_SANITIZE=ON \
    -DTAV_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
  cmake --build build-asan --parallel "$jobs"
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --parallel "$jobs"
fi
