#!/usr/bin/env bash
# Builds the whole tree and its tests with the address and undefined-behaviour
# sanitizers in a folder of its own and runs every test there.
#
#   scripts/sanitize.sh [ctest arguments...]
#
# Any undefined behaviour or memory error fails its test. Leaks are not looked
# for here (scripts/fuzz.sh does that for the readers). Time limits are
# GV_SANITIZE_TIME_FACTOR (default 6) times the plain ones; tests labelled
# measures-memory are left out, since the sanitizer's own memory is counted
# in what they measure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_SANITIZE_BUILD_DIR:-$root/build-sanitize}
jobs=${GV_SANITIZE_JOBS:-$(nproc)}

"$root/scripts/install-deps.sh" --tests
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGV_TESTS=ON \
    -DGV_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=undefined \
    -DGV_SANITIZE_TIME_FACTOR="${GV_SANITIZE_TIME_FACTOR:-6}" >/dev/null
# The programs the build runs (picture makers) end with Qt's own allocations
# held.
t0=$(date +%s)
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j "$jobs"
t1=$(date +%s)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# a test function may take several times its plain time
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-1800000}
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "$jobs" -LE measures-memory --output-on-failure "$@") || status=$?
t2=$(date +%s)
echo "sanitized build: $((t1 - t0)) s, tests: $((t2 - t1)) s"
exit $status
