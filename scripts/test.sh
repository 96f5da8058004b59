#!/usr/bin/env bash
# Installs what is missing, builds the test programs into build-tests/ and
# runs every test once on the subsystems compiled as scripts/build.sh
# compiles the program (-O1, no debug information, a folder per unit; the
# test code itself lighter, -O0 with line tables). Each test program runs
# whole, all its cases in one process (<folder>.whole): a case that leaves
# something behind for the next fails there. TAV_SANITIZE=1 (CI) runs them
# on the subsystems built with AddressSanitizer, leak detection and UBSan's
# arithmetic, bounds and value checks instead (test_<name>_asan; the test
# code is the same objects, not instrumented), where a leak, a memory error
# or undefined behaviour fails the test that caused it; with TAV_ORDINARY=1
# it runs them both ways, the ordinary run first. TAV_CASES=1 (CI) runs
# every case in a process of its own besides, in the same parallel run: a
# case that passes only after another fails there.
# Before anything is built, every library on the link lines is traced to its
# Debian package, which must be one that scripts/deps.sh installs or one they
# depend on (scripts/check-packages.sh, and its own tests: CTest label
# packages).
# The benchmarks are not built here (scripts/build.sh --bench builds them),
# and the program only as the top folder's tests start it: the ordinary run
# builds tav11, the sanitizer run its main on the sanitized subsystems
# (tav11_asan); scripts/build.sh builds the program for use. Each phase prints its time; the script fails when a build or a run
# failed, after every run.
set -uo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs="${TAV_BUILD_JOBS:-$(nproc)}"
sanitize=OFF
if [ "${TAV_SANITIZE:-0}" = "1" ]; then sanitize=ON; fi
# A folder per unit in a new tree (a third less processor time than batches
# of eight, which rebuild faster after an edit: cmake -B build-tests
# -DTAV_UNITY_BATCH_SIZE=8 keeps that choice from then on).
batch=()
if [ ! -f build-tests/CMakeCache.txt ]; then batch=(-DTAV_UNITY_BATCH_SIZE=0); fi

# Runs a phase and prints its wall and processor time (children included).
phase() {
  local name="$1"
  shift
  local TIMEFORMAT="phase $name: %R s wall, %U s user, %S s system"
  time "$@"
}

phase deps scripts/deps.sh --tests || exit 1
# The program's own optimisation, as scripts/build.sh builds it: the tests
# run the code the clerk runs.
phase configure cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g0 -DNDEBUG" "${batch[@]}" -DTAV_BUILD_BENCH=OFF \
  -DTAV_TEST_SANITIZER="$sanitize" >/dev/null || exit 1
# Every library the link lines name comes from scripts/deps.sh's packages,
# whatever else this machine has installed: checked before anything is built.
phase packages ctest --test-dir build-tests --output-on-failure --parallel "$jobs" -L packages || exit 1
# Which runs: by default every test program once, whole, all its cases in
# one process. Each case in a process of its own as well (TAV_CASES=1, what
# CI runs) more than triples the run: a sanitized process takes a quarter of
# a second to start and stop, and a case alone makes its book afresh. The
# whole programs wait on timers part of the time, so two run per processor.
runs=(-R '\.whole$')
run_jobs=$((jobs * 2))
if [ "${TAV_CASES:-0}" = "1" ]; then
  runs=()
  run_jobs="$jobs"
fi
failed=0
if [ "$sanitize" = OFF ] || [ "${TAV_ORDINARY:-0}" = "1" ]; then
  phase build cmake --build build-tests --parallel "$jobs" --target tav_tests || exit 1
  phase tests ctest --test-dir build-tests --output-on-failure --parallel "$run_jobs" -L ordinary "${runs[@]}" || failed=1
fi
if [ "$sanitize" = ON ]; then
  # The runtimes' defaults (leak suppressions of third-party libraries in
  # tests/lsan.supp) are compiled into the test programs.
  phase sanitizer-build cmake --build build-tests --parallel "$jobs" --target tav_sanitizer_tests || exit 1
  phase sanitizer-tests ctest --test-dir build-tests --output-on-failure --parallel "$run_jobs" -L sanitizer "${runs[@]}" || failed=1
fi
exit "$failed"
