#!/usr/bin/env bash
# Installs what the programs need and is missing (not the test peers), builds
# everything and starts the runtime on the project folder given as the first
# argument.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GV_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" -DGV_TESTS=OFF
runtime=$(find "$build" -type f -name Vantor -perm -u+x 2>/dev/null | head -n 1)
if [ -n "$runtime" ]; then
  exec "$runtime" "$@"
fi
echo "Built libraries:"
find "$build" -name 'lib*.a' -printf '  %P\n' | sort
echo "Built programs:"
find "$build" -type f -perm -u+x ! -name '*.so' ! -path '*/CMakeFiles/*' -printf '  %P\n' | sort
