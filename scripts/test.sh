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
# Two tests per core: most of them spend much of their time waiting (on a
# runtime program starting, a peer answering, a timer), and the ones that
# share a port, a file or a shared memory name are kept apart by their locks.
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest -j "$(($(nproc) * 2))" --output-on-failure "$@") || status=$?
t2=$(date +%s)
echo "build: $((t1 - t0)) s, tests: $((t2 - t1)) s"
exit $status
