#!/usr/bin/env bash
# Installs what the programs need and is missing (not the test peers), builds
# the designer and starts it. It takes no arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${GV_BUILD_TYPE:-Debug}" -DGV_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target Panelwright
exec "$build/Panelwright/app/Panelwright"
