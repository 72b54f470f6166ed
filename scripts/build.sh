#!/usr/bin/env bash
# Configures and builds the tree in ./build (or $GV_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${GV_BUILD_TYPE:-Debug} "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
