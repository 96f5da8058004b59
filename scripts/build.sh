#!/usr/bin/env bash
# Configures and builds with Ninja (and ccache).
#   scripts/build.sh             the program and its workbook reader into build/
#                                (what scripts/run.sh starts), nothing else
#   scripts/build.sh --bench     the benchmarks into build-bench/
#   scripts/build.sh --sanitize  the tests with AddressSanitizer, leak detection
#                                and UBSan into build-asan/ (no benchmarks;
#                                lighter optimisation, line tables for the reports)
# The program is built for a first start: each folder compiled as one unit
# (half the processor time of batches of eight), -O1 (a fifth less compile
# time than -O2) and no debug information (which would cost a third more).
# TAV_PROGRAM_FLAGS="-O2 -g0 -DNDEBUG" builds it as the benchmarks measure
# it; the benchmarks build their own -O2 libraries, with line tables, which
# profiles need.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs="${TAV_BUILD_JOBS:-$(nproc)}"
case "${1:-}" in
--sanitize)
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAV_SANITIZE=ON \
    -DTAV_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
  cmake --build build-asan --parallel "$jobs"
  ;;
--bench)
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DTAV_BUILD_TESTS=OFF -DTAV_BUILD_BENCH=ON >/dev/null
  cmake --build build-bench --parallel "$jobs" --target tav_benches
  ;;
"")
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="${TAV_PROGRAM_FLAGS:--O1 -g0 -DNDEBUG}" \
    -DTAV_UNITY_BATCH_SIZE=0 -DTAV_BUILD_TESTS=OFF -DTAV_BUILD_BENCH=OFF >/dev/null
  cmake --build build --parallel "$jobs" --target tav11 tav11-xlsreader
  ;;
*)
  echo "usage: scripts/build.sh [--bench | --sanitize]" >&2
  exit 2
  ;;
esac
