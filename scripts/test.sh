#!/usr/bin/env bash
# Installs what is missing, the test peers too, builds everything and runs
# every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" --tests
t0=$(date +%s)
"$root/scripts/build.sh" -DGV_TESTS=ON
t1=$(date +%s)
status=0
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "$(nproc)" --output-on-failure "$@") || status=$?
t2=$(date +%s)
echo "build: $((t1 - t0)) s, tests: $((t2 - t1)) s"
exit $status
